#pragma once

#include "platform/MainQueue.h"
#include "platform/TextInputSources.h"
#include "platform/linux/input_methods/SdBusConnection.h"
#include "platform/linux/input_methods/WakeablePoll.h"

#include <QDBusConnection>
#include <QHash>
#include <memory>

class QDBusMessage;

// fcitx5 through its D-Bus controller. The sources are the input methods of the current group, named
// as fcitx5 names them in its own locale. fcitx5 sends no signal when the input method changes, so the
// current one is polled, without ever waiting for the daemon, over a connection of its own; where input
// wakes the poll (expectSwitch()), it asks right after each key release and rests while nothing
// happens. The synchronous answers come from what the last replies said. Nothing waits for the daemon:
// a selection (which may take fcitx5 a second to load its engine) and a fresh reading are answered when
// the daemon replies.
class Fcitx5InputSources : public TextInputSources {
    Q_OBJECT
public:
    static inline const QString serviceName = QStringLiteral("org.fcitx.Fcitx5");
    // `inputWakesPoll`: expectSwitch() is called on every key release, so the poll may rest when idle.
    Fcitx5InputSources(MainQueue& queue, const QDBusConnection& bus, bool inputWakesPoll,
                       QObject* parent = nullptr);

    std::optional<InputSourceInfo> currentSource() override;
    std::optional<QList<InputSourceInfo>> enabledSources() override;
    // 0 when fcitx5 reads back the source as current after the switch.
    void select(const InputSourceInfo& source, std::function<void(int status)> done) override;
    // Asks the daemon rather than the last poll; none when it gives no reading.
    void readCurrentSource(std::function<void(std::optional<InputSourceInfo>)> done) override;
    bool hasAnswered() const override;
    // The poll tells every switch it finds, so nobody else has to ask.
    bool announcesEverySwitch() const override { return true; }
    void expectSwitch() override { poll_->wake(); }

private Q_SLOTS:
    void refreshList();

private:
    QDBusMessage controllerCall(const QString& method, const QVariantList& arguments = {}) const;
    void readGroup(const QString& group, quint64 generation);
    void readAvailable(const QStringList& groupOrder, quint64 generation);
    void pollCurrent();
    void readBack(const QString& selected, std::function<void(int status)> done);
    void takeCurrent(const QString& uniqueName);
    InputSourceInfo describe(const QString& uniqueName) const;

    QDBusConnection bus_;
    SdBusConnection pollBus_;
    std::unique_ptr<WakeablePoll> poll_;
    bool pollPending_ = false;
    quint64 readingGeneration_ = 0; // bumped by a selection: older poll replies are dropped
    quint64 listGeneration_ = 0;    // replies to an older refresh are dropped
    bool listPending_ = false;
    std::optional<QStringList> groupOrder_; // unique names of the current group, in its order
    QHash<QString, InputSourceInfo> known_; // every input method fcitx5 offers, by unique name
    std::optional<QString> current_;        // unknown until the first reading; empty: no input context
};
