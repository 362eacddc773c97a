#pragma once

#include <QByteArrayList>
#include <QJsonObject>
#include <QList>
#include <QLocalServer>
#include <QObject>
#include <QStringList>

class QLocalSocket;

// niri's IPC as the unit tests play it: a Unix socket that answers "KeyboardLayouts", the action
// SwitchLayout and "EventStream" (Handled, then the layouts, then every change), one JSON line each, in
// the shapes niri's IPC types have. The desktop test has a stand-in built from niri's own types.
class NiriStandIn : public QObject {
    Q_OBJECT
public:
    explicit NiriStandIn(QString path, QObject* parent = nullptr);
    ~NiriStandIn() override;

    bool listen();
    // Closes the socket and every connection, as niri quitting does.
    void quit();

    // New layouts, announced as KeyboardLayoutsChanged.
    void changeLayouts(const QStringList& names, int current);
    // A switch made in niri (a key binding), announced as KeyboardLayoutSwitched.
    void switchTo(int index);
    // A line as is, on every event stream.
    void sendOnStreams(const QByteArray& line);

    int current() const { return current_; }
    int streamCount() const { return int(streams_.size()); }
    // Every request line received, in order.
    const QByteArrayList& requests() const { return requests_; }

    // Whether the event stream begins with the layouts (niri's does).
    bool streamStartsWithLayouts = true;
    // The Err text SwitchLayout is answered with; empty: it switches.
    QString refuseSwitchesWith;

private:
    void take(QLocalSocket* client, const QByteArray& line);
    QJsonObject layouts() const;

    QString path_;
    QLocalServer server_;
    QList<QLocalSocket*> streams_;
    QByteArrayList requests_;
    QStringList names_{QStringLiteral("English (US)"), QStringLiteral("German"), QStringLiteral("Russian")};
    int current_ = 0;
};
