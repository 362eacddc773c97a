#include "platform/linux/reopen/SingleInstance.h"

#include "TavrinConfig.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <unistd.h>
#include <utility>

namespace {
const QByteArray reopenLine = QByteArrayLiteral("reopen\n");
const QByteArray quitLine = QByteArrayLiteral("quit\n");
// A request is one short line; a peer sending more than this without a line break is not Tavrin.
constexpr qint64 maximumRequestLength = 64;
constexpr int handOffTimeoutMilliseconds = 1000;
constexpr int connectRetryMilliseconds = 20;
} // namespace

QString SingleInstance::defaultServerName() {
    const QString name = QStringLiteral(TAVRIN_APP_ID "-%1").arg(::getuid());
    // Qt makes sure the runtime folder exists and is private to the user (XDG_RUNTIME_DIR or a
    // private folder in /tmp); without one, QLocalServer's own default folder is used.
    const QString runtimeFolder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtimeFolder.isEmpty() ? name : QDir(runtimeFolder).filePath(name);
}

SingleInstance::SingleInstance(QString serverName, QObject* parent)
    : QObject(parent), serverName_(std::move(serverName)), lock_(serverName_ + QStringLiteral(".lock")) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* connection = server_.nextPendingConnection())
            takeConnection(connection);
    });
}

bool SingleInstance::handOff(Request request, int patienceMilliseconds) {
    const QDeadlineTimer patience(patienceMilliseconds);
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    while (!socket.waitForConnected(handOffTimeoutMilliseconds)) {
        if (patience.hasExpired())
            return false;
        QThread::msleep(connectRetryMilliseconds);
        socket.connectToServer(serverName_);
    }
    socket.write(request == Request::quit ? quitLine : reopenLine);
    const bool isDelivered = socket.waitForBytesWritten(handOffTimeoutMilliseconds);
    socket.disconnectFromServer();
    return isDelivered;
}

bool SingleInstance::listen() {
    // The lock settles two starts at the same moment; QLockFile takes over the lock of a process
    // that has ended, however it ended.
    if (!lock_.tryLock()) {
        errorString_ = QStringLiteral("another Tavrin holds %1").arg(lock_.fileName());
        return false;
    }
    // The lock is ours, so a socket file there is what a crashed run left behind.
    QLocalServer::removeServer(serverName_);
    if (server_.listen(serverName_))
        return true;
    errorString_ = server_.errorString();
    return false;
}

void SingleInstance::takeConnection(QLocalSocket* connection) {
    connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
    connect(connection, &QLocalSocket::readyRead, this, [this, connection] {
        while (connection->canReadLine()) {
            const QByteArray line = connection->readLine(maximumRequestLength);
            if (!line.endsWith('\n')) {
                connection->abort(); // longer than any request
                return;
            }
            if (line == reopenLine)
                deliver(Request::reopen);
            else if (line == quitLine)
                deliver(Request::quit);
        }
        if (connection->bytesAvailable() >= maximumRequestLength)
            connection->abort();
    });
}

void SingleInstance::holdRequests() {
    isHolding_ = true;
}

void SingleInstance::deliverHeldRequests() {
    isHolding_ = false;
    const QList<Request> held = std::exchange(heldRequests_, {});
    for (Request request : held)
        deliver(request);
}

void SingleInstance::deliver(Request request) {
    if (isHolding_) {
        heldRequests_.append(request);
        return;
    }
    if (request == Request::quit)
        Q_EMIT quitRequested();
    else
        Q_EMIT reopenRequested();
}
