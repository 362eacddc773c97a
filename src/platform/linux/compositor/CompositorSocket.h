#pragma once

#include <QByteArray>
#include <QLocalSocket>
#include <QObject>
#include <QString>

class MainQueue;

// A Unix socket of a compositor's IPC (sway's, Hyprland's event socket, niri's), kept connected: a
// refused or lost connection is tried again after a wait that doubles up to half a minute, so a
// compositor that restarts its IPC (sway's reload, a crash) is found again without a busy loop, and
// one that never answers costs a connection attempt every 30 s at most.
class CompositorSocket : public QObject {
    Q_OBJECT
public:
    static constexpr double firstRetrySeconds = 0.5;
    static constexpr double longestRetrySeconds = 30;

    CompositorSocket(MainQueue& queue, QString path, QObject* parent = nullptr);
    ~CompositorSocket() override;

    // Connects now; what follows is announced by the signals.
    void open();
    bool isOpen() const { return socket_.state() == QLocalSocket::ConnectedState; }
    const QString& path() const { return path_; }
    // Written once connected; dropped when not.
    void write(const QByteArray& bytes);
    // What arrived and was not taken yet; the reader removes what it took.
    QByteArray& received() { return received_; }

Q_SIGNALS:
    void opened();
    // Bytes were added to received().
    void arrived();
    // The connection was refused or lost; `reason` for the user. It is tried again by itself.
    void closed(const QString& reason);

private:
    void retryLater();

    MainQueue& queue_;
    QString path_;
    QLocalSocket socket_;
    QByteArray received_;
    double retrySeconds_ = firstRetrySeconds;
    bool retryPending_ = false;
    bool wasConnected_ = false;
};
