#pragma once

#include <QList>
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

class QLocalSocket;

// One Tavrin per user. The running program listens on a local socket only its user can reach; a
// later start hands it a request through that socket (reopen, or quit) and ends. Anything else
// arriving on the socket is ignored. A reopen carries the later start's xdg-activation token, when a
// launcher gave it one: on Wayland only a token lets the running Tavrin bring its window to the front.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Request { reopen, quit };

    // The socket in the user's runtime folder, named after the app id and the user.
    static QString defaultServerName();

    explicit SingleInstance(QString serverName = defaultServerName(), QObject* parent = nullptr);

    // The longest activation token handed on; a longer one (none seen so far) is left behind.
    static constexpr qsizetype maximumActivationTokenLength = 400;

    // Hands `request` to a running Tavrin, a reopen with `activationToken`; true when one took it. With
    // patience, keeps trying for that long: for a Tavrin that holds the lock and is about to listen.
    bool handOff(Request request, int patienceMilliseconds = 0, const QString& activationToken = {});
    // Starts taking requests from later starts, holding a lock next to the socket for as long as this
    // object lives. A socket left behind by a run that ended without cleaning up is replaced; a
    // running Tavrin's lock and socket are left to it. False when another Tavrin holds the lock or
    // no socket could be made; errorString() says why.
    bool listen();
    // From holdRequests() on, requests are kept, in order, until deliverHeldRequests() hands them on and
    // delivers later ones at once: start-up waits for its backends before anything that answers a
    // request exists, and a request taken then must not be lost.
    void holdRequests();
    void deliverHeldRequests();
    QString errorString() const { return errorString_; }
    QString serverName() const { return serverName_; }

Q_SIGNALS:
    // `activationToken` is empty when the later start had none (or one that is no token).
    void reopenRequested(const QString& activationToken);
    void quitRequested();

private:
    void takeConnection(QLocalSocket* connection);
    struct HeldRequest {
        Request request;
        QString activationToken;
    };
    void deliver(const HeldRequest& request);

    QString serverName_;
    QString errorString_;
    QLockFile lock_;
    QLocalServer server_;
    bool isHolding_ = false;
    QList<HeldRequest> heldRequests_;
};
