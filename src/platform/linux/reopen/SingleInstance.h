#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

class QLocalSocket;

// One Tavrin per user. The running program listens on a local socket only its user can reach; a
// later start hands it a reopen request through that socket and ends. Anything else arriving on the
// socket is ignored.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // The socket in the user's runtime folder, named after the app id and the user.
    static QString defaultServerName();

    explicit SingleInstance(QString serverName = defaultServerName(), QObject* parent = nullptr);

    // Asks a running Tavrin to reopen; true when one took the request.
    bool handOffReopen();
    // Starts taking requests from later starts. A socket left behind by a run that ended without
    // cleaning up is replaced. False when no socket could be made; errorString() says why.
    bool listen();
    QString errorString() const { return server_.errorString(); }
    QString serverName() const { return serverName_; }

Q_SIGNALS:
    void reopenRequested();

private:
    void takeConnection(QLocalSocket* connection);

    QString serverName_;
    QLocalServer server_;
};
