#pragma once

#include "platform/TextInputSources.h"

#include <QStringList>

// What the sources of an input-method framework's daemon (Fcitx5InputSources, IBusInputSources) share:
// the enabled input methods as the framework names them, in its order, unknown until its first list;
// their first answers; and the guard of a selection, which refuses what is not enabled without asking
// the daemon. Nothing here waits for the daemon either.
class FrameworkInputSources : public TextInputSources {
    Q_OBJECT
public:
    using TextInputSources::TextInputSources;

    std::optional<QList<InputSourceInfo>> enabledSources() final;
    // statusNotEnabled, on a later turn, for a source that names nothing or is not enabled (any is
    // allowed before the first list); the others go to selectEnabled().
    void select(const InputSourceInfo& source, std::function<void(int status)> done) final;
    // Once the enabled list and the current input method have been read.
    bool hasAnswered() const final;

protected:
    // The source the framework calls `name`, as far as it is known.
    virtual InputSourceInfo describe(const QString& name) const = 0;
    virtual bool hasReadCurrent() const = 0;
    // Asks the daemon for `name`, which passed the guard.
    virtual void selectEnabled(const QString& name, std::function<void(int status)> done) = 0;

    bool hasEnabledList() const { return enabled_.has_value(); }
    // Replies to an older question for the list are dropped: each question takes a new generation.
    quint64 askForList() { return ++listGeneration_; }
    bool isLatestList(quint64 generation) const { return generation == listGeneration_; }
    // The daemon's new list; what it tells is announced (sourcesRefreshed), and perhaps the current
    // input method's name with it.
    void takeEnabled(const QStringList& names);

private:
    std::optional<QStringList> enabled_;
    quint64 listGeneration_ = 0;
};
