#include "platform/linux/reopen/SingleInstance.h"

#include "TavrinConfig.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <unistd.h>
#include <utility>

namespace {
const QByteArray reopenLine = QByteArrayLiteral("reopen\n");
constexpr QByteArrayView reopenWithTokenPrefix("reopen token=");
const QByteArray quitLine = QByteArrayLiteral("quit\n");
// A request is one short line; a peer sending more than this without a line break is not Tavrin.
constexpr qint64 maximumRequestLength =
    reopenWithTokenPrefix.size() + SingleInstance::maximumActivationTokenLength + 1;
constexpr int handOffTimeoutMilliseconds = 1000;
constexpr int connectRetryMilliseconds = 20;

// Tokens are opaque, but printable and without spaces in every compositor seen (mutter's and KWin's).
bool isActivationToken(QByteArrayView token) {
    return !token.isEmpty() && token.size() <= SingleInstance::maximumActivationTokenLength &&
           std::all_of(token.begin(), token.end(), [](char c) { return c > ' ' && c < 0x7f; });
}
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

bool SingleInstance::handOff(Request request, int patienceMilliseconds, const QString& activationToken) {
    const QDeadlineTimer patience(patienceMilliseconds);
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    while (!socket.waitForConnected(handOffTimeoutMilliseconds)) {
        if (patience.hasExpired())
            return false;
        QThread::msleep(connectRetryMilliseconds);
        socket.connectToServer(serverName_);
    }
    const QByteArray token = activationToken.toUtf8();
    if (request == Request::quit)
        socket.write(quitLine);
    else if (isActivationToken(token))
        socket.write(reopenWithTokenPrefix.toByteArray() + token + '\n');
    else
        socket.write(reopenLine);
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
            // readLine keeps a byte of its limit for a terminating zero.
            const QByteArray line = connection->readLine(maximumRequestLength + 1);
            if (!line.endsWith('\n')) {
                connection->abort(); // longer than any request
                return;
            }
            if (line == reopenLine)
                deliver({Request::reopen, {}});
            else if (line == quitLine)
                deliver({Request::quit, {}});
            else if (line.startsWith(reopenWithTokenPrefix)) {
                // A reopen is never lost to its token: a bad one only cannot bring the window forward.
                const QByteArrayView token =
                    QByteArrayView(line).sliced(reopenWithTokenPrefix.size()).chopped(1);
                deliver({Request::reopen, isActivationToken(token) ? QString::fromLatin1(token) : QString()});
            }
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
    const QList<HeldRequest> held = std::exchange(heldRequests_, {});
    for (const HeldRequest& request : held)
        deliver(request);
}

void SingleInstance::deliver(const HeldRequest& request) {
    if (isHolding_) {
        heldRequests_.append(request);
        return;
    }
    if (request.request == Request::quit)
        Q_EMIT quitRequested();
    else
        Q_EMIT reopenRequested(request.activationToken);
}
