#pragma once

#include "platform/linux/compositor/CompositorSocket.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class MainQueue;

// Hyprland's two IPC sockets in its instance's folder ($XDG_RUNTIME_DIR/hypr/<signature>/ from 0.40 on):
// .socket.sock answers one request per connection ("j/devices", "switchxkblayout all 1") and then
// closes it; .socket2.sock streams events, a line each, "EVENT>>DATA". The event socket is kept open
// and reconnected after a compositor restart; requests open a connection each.
class HyprlandIpc : public QObject {
    Q_OBJECT
public:
    // The instance's folder as Hyprland makes it; none where a variable is missing or the signature is
    // no plain name (it is a path component), with `problem` saying which for the user.
    static std::optional<QString> instanceFolder(const QString& runtimeDirectory, const QString& signature,
                                                 QString* problem);

    HyprlandIpc(MainQueue& queue, const QString& instanceFolder, QObject* parent = nullptr);
    // Requests still open are dropped unanswered.
    ~HyprlandIpc() override;

    // Connects the event socket; what follows is announced by the signals.
    void openEvents();
    const QString& folder() const { return folder_; }
    QString requestPath() const;
    const QString& eventPath() const { return events_.path(); }
    // Sends `request` on a connection of its own; `done` runs on a later turn with the whole answer,
    // or none when Hyprland could not be reached or broke the connection without answering.
    void request(const QByteArray& request, std::function<void(std::optional<QByteArray> answer)> done);

Q_SIGNALS:
    void eventsOpened();
    void eventsClosed(const QString& reason);
    // One event line, split at its first ">>".
    void eventArrived(const QString& name, const QString& data);
    // A line that is no event (no ">>"), or one longer than Hyprland ever sends.
    void malformedEvent(const QByteArray& line);

private:
    void takeEventLines();

    QString folder_;
    CompositorSocket events_;
};
