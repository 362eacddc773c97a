/*
 * Plays a D-Bus service on a named connection of its own, answering from its own thread. The test
 * thread sets answers and reads recorded calls while the service thread handles messages, so both
 * maps are guarded by one mutex.
 */
#include "platform_linux/DBusStandIn.h"

#include <QCoreApplication>
#include <QDBusError>

DBusStandIn::DBusStandIn(const QString& service, const QString& path)
    : service_(service), path_(path), connectionName_(QStringLiteral("stand-in ") + service) {
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName_);
    thread_.start();
    ready_ = bus.isConnected() && bus.registerVirtualObject(path, this, QDBusConnection::SubPath);
    // The name is claimed last, when the object is registered and belongs to the running thread,
    // so a client that sees the name can already be answered.
    moveToThread(&thread_);
    ready_ = ready_ && bus.registerService(service);
}

DBusStandIn::~DBusStandIn() {
    QDBusConnection::disconnectFromBus(connectionName_);
    thread_.quit();
    thread_.wait();
}

void DBusStandIn::answer(const QString& member, Answer answer) {
    QMutexLocker lock(&mutex_);
    answers_.insert(member, std::move(answer));
}

QList<QDBusMessage> DBusStandIn::calls(const QString& member) {
    QMutexLocker lock(&mutex_);
    return calls_.value(member);
}

void DBusStandIn::forgetCalls() {
    QMutexLocker lock(&mutex_);
    calls_.clear();
}

void DBusStandIn::settle(const QDBusConnection& bus) const {
    // Served in turn after them; its error reply is the sign.
    bus.call(QDBusMessage::createMethodCall(service_, path_, QStringLiteral("app.tavrin.StandIn"),
                                            QStringLiteral("Settle")));
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
}

bool DBusStandIn::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
    if (message.type() != QDBusMessage::MethodCallMessage)
        return false;
    // Copied under the lock but called outside it, so an answer function may use answer() or
    // calls() without a deadlock.
    Answer answer;
    {
        QMutexLocker lock(&mutex_);
        answer = answers_.value(message.member());
    }
    // A member without a function and a function returning no value both lead to the error reply.
    const std::optional<QVariantList> arguments = answer ? answer(message) : std::nullopt;
    connection.send(arguments
                        ? message.createReply(*arguments)
                        : message.createErrorReply(QDBusError::Failed, QStringLiteral("stand-in refuses")));
    // Only now: a call counted has had its reply sent.
    QMutexLocker lock(&mutex_);
    calls_[message.member()].append(message);
    return true;
}
