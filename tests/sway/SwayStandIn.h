#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QLocalServer>
#include <QObject>
#include <QStringList>

class QLocalSocket;

// sway's IPC played by the test: a local server speaking i3-ipc ("i3-ipc", u32 length, u32 type, JSON),
// on the test's thread, since nothing of Tavrin's waits for an answer. It lists the keyboards the test
// gives (after a pointer, as a laptop's touchpad comes first) in GET_INPUTS, takes SUBSCRIBE
// ["input"], and runs `input type:keyboard xkb_switch_layout N` as sway does: every keyboard with that
// many layouts switched and announced on the subscribed connections, then the answer.
class SwayStandIn : public QObject {
    Q_OBJECT
public:
    struct Keyboard {
        QString identifier;
        QStringList layoutNames;
        int active = 0;
    };

    explicit SwayStandIn(QString path);
    ~SwayStandIn() override;

    const QString& path() const { return path_; }
    bool listen();
    // As sway exiting: the socket is gone and every connection closed.
    void stop();

    void setKeyboards(const QList<Keyboard>& keyboards) { keyboards_ = keyboards; }
    const QList<Keyboard>& keyboards() const { return keyboards_; }
    // RUN_COMMAND is answered with this error; empty: commands succeed.
    void refuseCommands(const QString& error) { commandError_ = error; }
    // SUBSCRIBE is answered {"success": false}, as a sway without those events would.
    void refuseSubscriptions() { refusesSubscriptions_ = true; }

    // A key press switching one keyboard's layout: the xkb_layout event.
    void switchKeyboard(const QString& identifier, int index);
    // A reload giving one keyboard a new keymap (sway starts it at its first layout): xkb_keymap.
    void changeKeymap(const QString& identifier, const QStringList& layoutNames);
    // A keyboard unplugged: removed.
    void removeKeyboard(const QString& identifier);
    // Anything, to every subscribed connection.
    void sendToSubscribers(const QByteArray& bytes);

    // The commands RUN_COMMAND was given, oldest first.
    const QStringList& commands() const { return commands_; }
    int subscriberCount() const { return int(subscribers_.size()); }

    static QByteArray message(quint32 type, const QByteArray& payload);
    // What sway sends of a keyboard (ipc_json_describe_input).
    static QJsonObject described(const Keyboard& keyboard);
    static QByteArray inputEvent(const QString& change, const QJsonObject& input);

private:
    void accept();
    void readFrom(QLocalSocket* client);
    void answer(QLocalSocket* client, quint32 type, const QByteArray& payload);
    void announce(const QString& change, const Keyboard& keyboard);

    QString path_;
    QLocalServer server_;
    QHash<QLocalSocket*, QByteArray> received_;
    QList<QLocalSocket*> subscribers_;
    QList<Keyboard> keyboards_;
    QStringList commands_;
    QString commandError_;
    bool refusesSubscriptions_ = false;
};
