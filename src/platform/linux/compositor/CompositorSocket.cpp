#include "platform/linux/compositor/CompositorSocket.h"

#include "platform/MainQueue.h"

#include <QPointer>
#include <algorithm>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace {
// Why the socket's other end is not to be listened to: a process of another user (not root) holds the
// path, so what it tells could be anybody's. Empty: it is the user's own compositor.
QString strangerAt(qintptr descriptor) {
    ucred peer{};
    socklen_t size = sizeof(peer);
    if (getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
        return QStringLiteral("its owner cannot be told");
    if (peer.uid != geteuid() && peer.uid != 0)
        return QStringLiteral("it belongs to another user (uid %1)").arg(peer.uid);
    return {};
}
} // namespace

CompositorSocket::CompositorSocket(MainQueue& queue, QString path, QObject* parent)
    : QObject(parent), queue_(queue), path_(std::move(path)) {
    connect(&socket_, &QLocalSocket::connected, this, [this] {
        refusal_ = strangerAt(socket_.socketDescriptor());
        if (!refusal_.isEmpty()) {
            socket_.abort();
            return;
        }
        retrySeconds_ = firstRetrySeconds;
        Q_EMIT opened();
    });
    connect(&socket_, &QLocalSocket::readyRead, this, [this] {
        received_ += socket_.readAll();
        Q_EMIT arrived();
    });
    // A refused attempt and a lost connection both end in the unconnected state, after the error; a
    // refusal before any attempt began leaves the state as it was, so only the error tells it.
    connect(&socket_, &QLocalSocket::errorOccurred, this, [this](QLocalSocket::LocalSocketError) {
        if (socket_.state() == QLocalSocket::UnconnectedState)
            lose();
    });
    connect(&socket_, &QLocalSocket::stateChanged, this, [this](QLocalSocket::LocalSocketState state) {
        if (state == QLocalSocket::UnconnectedState)
            lose();
    });
}

// The socket tells its own closing as it is destroyed; nobody may hear of it from a half-destroyed owner.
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

void CompositorSocket::lose() {
    received_.clear();
    retryLater();
    const QString refusal = std::exchange(refusal_, QString());
    Q_EMIT closed(refusal.isEmpty() ? socket_.errorString() : refusal);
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
