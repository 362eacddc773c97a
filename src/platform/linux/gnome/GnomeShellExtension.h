#pragma once

#include "TavrinConfig.h"
#include "platform/ShellExtension.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

class Logger;
class QDBusMessage;

// Tavrin's GNOME Shell extension (gnome-shell-extension/ at the top of the tree), seen over the session
// bus: what it last told of the focused window, the input sources and Caps Lock. Tavrin takes the name
// app.tavrin.Tavrin, which tells the extension to follow the Shell and say `Ready`; every `Ready` and
// every new owner of org.gnome.Shell brings a fresh reading. Replies and signals count only from the
// current owner of org.gnome.Shell; signals from anybody else are logged and dropped. Whether the Shell
// has the extension installed comes from the Shell's own extension list (org.gnome.Shell.Extensions).
// Nothing here blocks: the answers come from the last replies and signals.
class GnomeShellExtension : public ShellExtension {
    Q_OBJECT
public:
    static inline const QString shellService = QStringLiteral("org.gnome.Shell");
    static inline const QString tavrinService = QStringLiteral(TAVRIN_APP_ID);
    static inline const QString objectPath = QStringLiteral("/app/tavrin/Tavrin/Shell");
    static inline const QString interfaceName = QStringLiteral("app.tavrin.Tavrin.Shell1");
    static inline const QString extensionUuid = QStringLiteral("tavrin@tavrin.app");
    // The Shell is busy drawing now and then; a reading may take a moment.
    static constexpr int readTimeoutMs = 2000;

    // A window as the extension describes it: its desktop-entry id (empty when the Shell knows none),
    // WM class (a Wayland app id), process and monitor.
    struct Window {
        QString applicationId;
        QString windowClass;
        uint pid = 0;
        int monitor = -1;
        bool operator==(const Window&) const = default;
    };
    struct InputSource {
        QString type; // "xkb" or "ibus"
        QString id;   // "us", "de+nodeadkeys", "libpinyin"
        QString displayName;
        bool operator==(const InputSource&) const = default;
    };

    GnomeShellExtension(const QDBusConnection& bus, Logger& logger, QObject* parent = nullptr);

    // The extension answers and has not been disabled since.
    bool isAvailable() const { return isAvailable_; }
    State state() const override;
    QString uuid() const override { return extensionUuid; }
    QString failure() const override { return failure_; }
    // The first reading is in, whatever it found.
    bool hasAnswered() const { return hasAnswered_; }
    // None while nothing has the focus or the extension is not available.
    std::optional<Window> focus() const;
    QList<InputSource> inputSources() const;
    // -1 for none.
    int currentInputSource() const;
    bool isCapsLockOn() const;
    // Asks the Shell to switch; false when there is no such source to ask for. `answered` runs once the
    // Shell has answered (or not in time); by then its announcement of the switch is in.
    bool activateInputSource(int index, std::function<void()> answered);
    // A call of `method` of the extension, addressed to the Shell that owns org.gnome.Shell now, and the
    // bus to send it on; for the other parts of the extension's interface (GnomeShellOverlay).
    QDBusMessage extensionCall(const QString& method) const;
    const QDBusConnection& bus() const { return bus_; }

Q_SIGNALS:
    void availabilityChanged();
    void focusChanged();
    void applicationLaunched(const GnomeShellExtension::Window& window);
    // The Shell announced another current source: a switch.
    void inputSourceSwitched();
    // The sources or the current one read anew, or no longer known: no switch.
    void inputSourcesRefreshed();
    // Caps Lock as the Shell told it changed (isCapsLockOn() also follows availabilityChanged()).
    void capsLockChanged();

private Q_SLOTS:
    void handleSignal(const QDBusMessage& message);
    void handleExtensionStateChanged(const QDBusMessage& message);

private:
    void takeName();
    void readShellOwner();
    void shellOwnerChanged(const QString& owner);
    void readState();
    void read(const QString& method, const QString& signature, quint64 generation,
              const std::function<void(const QDBusMessage&)>& take);
    void readExtensionInfo(quint64 generation);
    void readingDone(quint64 generation, const QDBusMessage& reply, const QString& signature,
                     const std::function<void(const QDBusMessage&)>& take,
                     const std::function<void(const QDBusMessage&)>& failed);
    void readingFailed(const QDBusMessage& reply);
    void takeExtensionInfo(const QVariant& argument);
    void finishReading();
    void setAvailable(bool available);
    void updateState();
    void forget();
    void takeFocus(const QList<QVariant>& arguments);
    void takeInputSources(const QVariant& argument);
    void takeCurrentInputSource(int index, bool isSwitch);
    void takeCapsLock(bool isOn);
    void printAdvice();

    QDBusConnection bus_;
    Logger& logger_;
    QDBusServiceWatcher shellWatcher_;
    QString shellOwner_; // unique name; empty while the Shell is not on the bus
    quint64 generation_ = 0;
    int pendingReadings_ = 0;
    bool isAvailable_ = false;
    // What the Shell's extension list says of it while it does not answer: none until the list has.
    std::optional<State> stateInShell_;
    QString failure_;
    State state_ = State::unknown;
    bool hasAnswered_ = false;
    // Each piece of advice is printed once.
    QSet<State> advisedStates_;
    Window focus_;
    QList<InputSource> inputSources_;
    int currentInputSource_ = -1;
    bool isCapsLockOn_ = false;
    QSet<QString> reportedForgers_;
};
