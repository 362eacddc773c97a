#pragma once

#include "platform/MainQueue.h"
#include "platform/TextInputSources.h"

#include <QPointer>

// Enabled sources in order, one of them current. Like a framework's daemon, select() switches and
// answers on a later turn of `queue`, and the change is reported later still (the test decides when by
// calling notifyChanged()); a fresh reading is answered on a later turn too, or both after
// `answerDelay` seconds, like a daemon that takes its time, and selections alone after `selectionDelay`,
// like a daemon that loads an engine first. Whether they claim to announce every switch
// is the test's choice, and whether currentSource() tells a cached index, as a poll's cache would. With
// `reportsOnAnswer`, an answer that finds the cache stale first updates it and reports the change, as
// fcitx5's answers do.
class FakeTextInputSources : public TextInputSources {
public:
    explicit FakeTextInputSources(MainQueue& queue, bool announcesEverySwitch = false)
        : queue_(queue), announces(announcesEverySwitch) {}
    static InputSourceInfo layout(const QString& name, const QString& id) {
        return InputSourceInfo{
            name, id, InputSourceKind::categoryKeyboard, InputSourceKind::typeKeyboardLayout, true, id};
    }
    static InputSourceInfo inputMode(const QString& name, const QString& id) {
        return InputSourceInfo{
            name, id, InputSourceKind::categoryKeyboard, InputSourceKind::typeKeyboardInputMode, true, id};
    }

    std::optional<InputSourceInfo> currentSource() override {
        return sourceAt(cachedIndex.value_or(currentIndex));
    }
    std::optional<QList<InputSourceInfo>> enabledSources() override {
        if (listUnavailable)
            return std::nullopt;
        return sources;
    }
    void select(const InputSourceInfo& source, std::function<void(int status)> done) override {
        selections.append(source);
        const double delay = selectionDelay > 0 ? selectionDelay : answerDelay;
        reply(delay, [fake = QPointer(this), source, done = std::move(done)] {
            if (!fake)
                return;
            if (fake->refuseStatus != 0) {
                done(fake->refuseStatus);
                return;
            }
            fake->currentIndex = int(fake->sources.indexOf(source));
            fake->reportIfStale();
            done(0);
        });
    }
    void readCurrentSource(std::function<void(std::optional<InputSourceInfo>)> done) override {
        reply(answerDelay, [fake = QPointer(this), done = std::move(done)] {
            if (!fake)
                return;
            fake->reportIfStale();
            done(fake->sourceAt(fake->currentIndex));
        });
    }

    // The user (or anything outside Tavrin) switches to the source with this id.
    void userSelects(const QString& sourceID) {
        for (int i = 0; i < sources.size(); ++i)
            if (sources.at(i).sourceID == sourceID)
                currentIndex = i;
        notifyChanged();
    }
    void notifyChanged() { Q_EMIT selectedSourceChanged(); }
    QString frameworkName() const override { return framework; }
    bool hasAnswered() const override { return answered; }
    bool isFrameworkMissing() const override { return frameworkMissing; }
    bool announcesEverySwitch() const override { return announces; }
    void expectSwitch() override { ++expectedSwitches; }
    // The sources give their first answers late, as a daemon still starting does.
    void answer() {
        answered = true;
        Q_EMIT sourcesRefreshed();
    }
    void switchFramework(const QString& name, bool announcesSwitches = false) {
        framework = name;
        announces = announcesSwitches;
        Q_EMIT frameworkChanged();
    }

private:
    std::optional<InputSourceInfo> sourceAt(int index) const {
        if (index < 0 || index >= sources.size())
            return std::nullopt;
        return sources.at(index);
    }
    void reportIfStale() {
        if (!reportsOnAnswer || !cachedIndex || *cachedIndex == currentIndex)
            return;
        cachedIndex.reset();
        notifyChanged();
    }
    void reply(double delay, std::function<void()> work) {
        if (delay > 0)
            queue_.after(delay, std::move(work));
        else
            queue_.async(std::move(work));
    }

    MainQueue& queue_;

public:
    QList<InputSourceInfo> sources;
    QString framework;
    int currentIndex = -1;
    std::optional<int> cachedIndex; // what currentSource() tells instead of currentIndex, when set
    double answerDelay = 0;
    double selectionDelay = 0;
    bool listUnavailable = false;
    bool answered = true;
    bool announces = false;
    bool reportsOnAnswer = false;
    bool frameworkMissing = false;
    int refuseStatus = 0;
    QList<InputSourceInfo> selections;
    int expectedSwitches = 0; // how often a switch was said to be likely
};
