#pragma once

#include <QByteArray>
#include <QList>
#include <QLocalServer>
#include <QLocalSocket>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Hyprland's two IPC sockets, played by the test in a folder of the runtime folder: .socket.sock
// answers one request per connection as Hyprland does and closes it, .socket2.sock streams the events
// the test posts. Its keyboards answer "j/devices" in the text Hyprland's own format strings give, of
// the version chosen (active_layout_index from 0.51 on), and switch on "switchxkblayout" as Hyprland
// does: every keyboard on "all" (0.43 on), one by its name, announcing each switch on the event socket.
class HyprlandStandIn : public QObject {
    Q_OBJECT
public:
    struct Keyboard {
        QString name;          // "at-translated-set-2-keyboard"
        QString layout;        // "us,de,ru"
        QString variant;       // ",nodeadkeys,"
        QStringList longNames; // its keymap's layout names, in its order
        int active = 0;        // -1: no active layout (Hyprland then writes "none")
        bool main = false;
    };
    // What the device list and switchxkblayout know: 0.40 to 0.42 (no "all", no capsLock), 0.43 to 0.50
    // (no active_layout_index; capsLock from 0.45), 0.51 on.
    enum class Version { v0_40, v0_43, v0_51 };

    static constexpr const char* signature = "d0c6b1e8_1767580000_123456789";

    HyprlandStandIn();
    ~HyprlandStandIn() override;

    const QString& instanceFolder() const { return folder_; }
    bool listen();
    // Both sockets gone, as when Hyprland exits; the event connections close.
    void stop();

    void post(const QByteArray& event, const QByteArray& data);
    void postRaw(const QByteArray& bytes);
    bool hasEventClient() const { return !eventClients_.isEmpty(); }

    QList<Keyboard> keyboards;
    Version version = Version::v0_51;
    // Answered instead of what Hyprland would answer, where set.
    std::function<std::optional<QByteArray>(const QByteArray& request)> answerInstead;
    QList<QByteArray> requests; // in the order they came

    QByteArray devicesJson() const;

private:
    QByteArray answer(const QByteArray& request);
    QByteArray switchLayout(const QString& keyboard, const QString& command);

    QString folder_;
    QLocalServer requestServer_;
    QLocalServer eventServer_;
    QList<QPointer<QLocalSocket>> eventClients_;
};
