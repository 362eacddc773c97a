#pragma once

#include "platform/MainQueue.h"
#include "platform/linux/input_methods/FrameworkInputSources.h"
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
class Fcitx5InputSources : public FrameworkInputSources {
    Q_OBJECT
public:
    static inline const QString serviceName = QStringLiteral("org.fcitx.Fcitx5");
    // `inputWakesPoll`: expectSwitch() is called on every key release, so the poll may rest when idle.
    Fcitx5InputSources(MainQueue& queue, const QDBusConnection& bus, bool inputWakesPoll,
                       QObject* parent = nullptr);

    std::optional<InputSourceInfo> currentSource() override;
    // Asks the daemon rather than the last poll; none when it gives no reading.
    void readCurrentSource(std::function<void(std::optional<InputSourceInfo>)> done) override;
    // The poll tells every switch it finds, so nobody else has to ask.
    bool announcesEverySwitch() const override { return true; }
    void expectSwitch() override { poll_->wake(); }

private Q_SLOTS:
    void refreshList();

private:
    InputSourceInfo describe(const QString& uniqueName) const override;
    bool hasReadCurrent() const override { return current_.has_value(); }
    // 0 when fcitx5 reads back the input method as current after the switch.
    void selectEnabled(const QString& uniqueName, std::function<void(int status)> done) override;
    QDBusMessage controllerCall(const QString& method, const QVariantList& arguments = {}) const;
    void readGroup(const QString& group, quint64 generation);
    void readAvailable(const QStringList& groupOrder, quint64 generation);
    void pollCurrent();
    void readBack(const QString& selected, std::function<void(int status)> done);
    void takeCurrent(const QString& uniqueName);

    QDBusConnection bus_;
    SdBusConnection pollBus_;
    std::unique_ptr<WakeablePoll> poll_;
    bool pollPending_ = false;
    quint64 readingGeneration_ = 0; // bumped by a selection: older poll replies are dropped
    bool listPending_ = false;
    QHash<QString, InputSourceInfo> known_; // every input method fcitx5 offers, by unique name
    std::optional<QString> current_;        // unknown until the first reading; empty: no input context
};
