#include "SingleInstance.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <unistd.h>

namespace {
const QByteArray reopenRequest = QByteArrayLiteral("reopen\n");
// A request is one short line; a peer sending more than this without a line break is not Tavrin.
constexpr qint64 maximumRequestLength = 64;
constexpr int handOffTimeoutMilliseconds = 1000;
} // namespace

QString SingleInstance::defaultServerName() {
    const QString name = QStringLiteral("app.tavrin.Tavrin-%1").arg(::getuid());
    // Qt makes sure the runtime folder exists and is private to the user (XDG_RUNTIME_DIR or a
    // private folder in /tmp); without one, QLocalServer's own default folder is used.
    const QString runtimeFolder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtimeFolder.isEmpty() ? name : QDir(runtimeFolder).filePath(name);
}

SingleInstance::SingleInstance(QString serverName, QObject* parent)
    : QObject(parent), serverName_(std::move(serverName)) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* connection = server_.nextPendingConnection())
            takeConnection(connection);
    });
}

bool SingleInstance::handOffReopen() {
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (!socket.waitForConnected(handOffTimeoutMilliseconds))
        return false;
    socket.write(reopenRequest);
    const bool isDelivered = socket.waitForBytesWritten(handOffTimeoutMilliseconds);
    socket.disconnectFromServer();
    return isDelivered;
}

bool SingleInstance::listen() {
    if (server_.listen(serverName_))
        return true;
    if (server_.serverError() != QAbstractSocket::AddressInUseError)
        return false;
    // Nobody answered on the socket, so it is what a crashed run left behind.
    QLocalServer::removeServer(serverName_);
    return server_.listen(serverName_);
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
            if (line == reopenRequest)
                Q_EMIT reopenRequested();
        }
        if (connection->bytesAvailable() >= maximumRequestLength)
            connection->abort();
    });
}
