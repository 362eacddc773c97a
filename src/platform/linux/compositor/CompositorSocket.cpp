#include "platform/linux/compositor/CompositorSocket.h"

#include "platform/MainQueue.h"

#include <QPointer>
#include <algorithm>

CompositorSocket::CompositorSocket(MainQueue& queue, QString path, QObject* parent)
    : QObject(parent), queue_(queue), path_(std::move(path)) {
    connect(&socket_, &QLocalSocket::connected, this, [this] {
        wasConnected_ = true;
        retrySeconds_ = firstRetrySeconds;
        Q_EMIT opened();
    });
    connect(&socket_, &QLocalSocket::readyRead, this, [this] {
        received_ += socket_.readAll();
        Q_EMIT arrived();
    });
    connect(&socket_, &QLocalSocket::errorOccurred, this, [this](QLocalSocket::LocalSocketError) {
        // A lost connection also ends in disconnected, which tells it. A refused one does not, and Qt 6.4
        // tells its error while the socket is still connecting.
        if (wasConnected_)
            return;
        const QString reason = socket_.errorString();
        received_.clear();
        retryLater();
        Q_EMIT closed(reason);
    });
    connect(&socket_, &QLocalSocket::disconnected, this, [this] {
        wasConnected_ = false;
        received_.clear();
        retryLater();
        Q_EMIT closed(socket_.errorString());
    });
}

// The socket closes as it is destroyed, after the members its signals' handlers touch.
CompositorSocket::~CompositorSocket() {
    socket_.disconnect(this);
}

void CompositorSocket::open() {
    if (socket_.state() != QLocalSocket::UnconnectedState)
        return;
    socket_.connectToServer(path_);
}

void CompositorSocket::write(const QByteArray& bytes) {
    if (isOpen())
        socket_.write(bytes);
}

void CompositorSocket::retryLater() {
    if (retryPending_)
        return;
    retryPending_ = true;
    const double delay = retrySeconds_;
    retrySeconds_ = std::min(retrySeconds_ * 2, longestRetrySeconds);
    queue_.after(delay, [self = QPointer(this)] {
        if (!self)
            return;
        self->retryPending_ = false;
        self->open();
    });
}
