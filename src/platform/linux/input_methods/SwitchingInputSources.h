#pragma once

#include "platform/MainQueue.h"
#include "platform/TextInputSources.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QFileSystemWatcher>
#include <QHash>
#include <QPointer>

// The text input sources of whichever input-method framework runs: fcitx5 when it is on the session
// bus, else IBus when its bus answers, else the fallback (the XKB layouts). Re-chosen whenever a
// daemon appears, goes away or moves to a new address, so Tavrin follows a restart of the framework.
// Each choice is announced once on standard output ("Input sources: fcitx5") and, after the first,
// as a framework change: the current source is now another's, but nobody chose it, so nothing may
// take it for the user's choice. A framework replaced while it owes an answer (a selection, a
// reading) leaves it to the chooser, which gives it as a failure: nobody waits for a daemon that is gone.
class SwitchingInputSources : public TextInputSources {
    Q_OBJECT
public:
    // `inputWakesPolls`: expectSwitch() is called on every key release (see Fcitx5InputSources).
    SwitchingInputSources(MainQueue& queue, TextInputSources& fallback, const QDBusConnection& sessionBus,
                          bool inputWakesPolls = false, QObject* parent = nullptr);
    ~SwitchingInputSources() override;

    std::optional<InputSourceInfo> currentSource() override;
    std::optional<QList<InputSourceInfo>> enabledSources() override;
    void select(const InputSourceInfo& source, std::function<void(int status)> done) override;
    void readCurrentSource(std::function<void(std::optional<InputSourceInfo>)> done) override;
    // "fcitx5", "IBus" or "XKB".
    QString frameworkName() const override;
    bool hasAnswered() const override;
    // While the fallback stands in for a framework that went away, or a framework has not answered yet.
    bool isFrameworkMissing() const override;
    bool announcesEverySwitch() const override;
    void expectSwitch() override;

private Q_SLOTS:
    void choose();
    void ibusDisconnected();

private:
    void use(TextInputSources* framework, const QString& name, const QString& ibusAddress = {});
    bool connectIBus(const QString& address);
    void closeIBus();
    void watchAddressFile();
    // `done`, to be answered by the framework in use, or with `whenGone` if it is replaced first.
    template <typename Answer>
    std::function<void(Answer)> owe(std::function<void(Answer)> done, Answer whenGone);
    void answerOwedAsGone();

    MainQueue& queue_;
    TextInputSources& fallback_;
    QDBusConnection sessionBus_;
    QDBusServiceWatcher serviceWatcher_;
    QFileSystemWatcher addressWatcher_;
    bool inputWakesPolls_;
    bool isFcitx5Running_ = false;
    bool hasUsedFramework_ = false;
    int ibusConnections_ = 0;    // made so far, for unique connection names
    QString ibusConnectionName_; // empty when not connected to IBus
    QString ibusAddress_;        // the address the IBus backend in use talks to
    QPointer<TextInputSources> framework_;
    TextInputSources* active_;
    QString backendName_; // "fcitx5", "ibus" or "xkb", as announced
    quint64 requests_ = 0;
    QHash<quint64, std::function<void()>> owed_; // by request: answers it with its `whenGone`
};
