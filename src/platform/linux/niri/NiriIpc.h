#pragma once

#include "platform/linux/compositor/CompositorSocket.h"

#include <QJsonValue>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class MainQueue;

// niri's IPC at $NIRI_SOCKET: a request is one line of JSON, answered by one line, {"Ok":…} or
// {"Err":"…"} (serde's form of a Rust Result). A connection that asked for the event stream is answered
// {"Ok":"Handled"} and then only carries events, one line each ({"KeyboardLayoutSwitched":{"idx":1}}),
// so the stream is kept up on a connection of its own (reconnected after a backoff when niri goes away)
// and each request goes on a new one.
class NiriIpc : public QObject {
    Q_OBJECT
public:
    // niri's answer to a request: the Ok value, or the Err text, or why no answer came.
    struct Reply {
        std::optional<QJsonValue> ok;
        QString error;
    };

    NiriIpc(MainQueue& queue, QString path, QObject* parent = nullptr);

    // Connects the event stream; what follows is announced by the signals.
    void open();
    const QString& path() const { return stream_.path(); }
    // Sends `request` (a Request as serde writes it: "KeyboardLayouts", {"Action":{…}}) on a connection
    // of its own; `done` runs on a later turn, unless this is gone by then.
    void request(const QJsonValue& request, std::function<void(const Reply&)> done);

Q_SIGNALS:
    // niri took the event stream's request: its whole state follows as events, then every change.
    void streamStarted();
    // One event: its name and its fields ({"idx":1}).
    void eventArrived(const QString& name, const QJsonValue& fields);
    // The stream's connection was refused or lost; it is tried again by itself.
    void streamClosed(const QString& reason);

private:
    void readStream();
    void takeStreamLine(const QByteArray& line);

    CompositorSocket stream_;
    bool streaming_ = false;
};
