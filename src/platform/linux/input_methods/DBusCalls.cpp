/*
 * Sends D-Bus calls with auto-start turned off and turns their replies into plain values or
 * non-zero status codes. async() is answered later through a watcher, while hasOwner() blocks the
 * calling thread. The readers check a reply's type and signature before touching its arguments.
 */
#include "platform/linux/input_methods/DBusCalls.h"

#include <QDBusPendingCallWatcher>
#include <QPointer>

namespace DBusCalls {

namespace {
// Both frameworks are D-Bus activatable: a call must never start a daemon the user has quit.
QDBusMessage withoutAutoStart(QDBusMessage call) {
    call.setAutoStartService(false);
    return call;
}
} // namespace

void async(const QDBusConnection& bus, const QDBusMessage& call, QObject* context,
           std::function<void(const QDBusMessage&)> done, int timeoutMs) {
    // The watcher is a child of `context` and dies with it, which is what keeps `done` from
    // running afterwards.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(withoutAutoStart(call), timeoutMs), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [done = std::move(done)](QDBusPendingCallWatcher* finished) {
                         // The watcher is still emitting its signal here, so it must not be
                         // deleted at once.
                         finished->deleteLater();
                         done(finished->reply());
                     });
}

bool isNoReply(const QDBusMessage& reply) {
    return reply.type() == QDBusMessage::ErrorMessage &&
           (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NoReply") ||
            reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.Timeout"));
}

bool hasOwner(const QDBusConnection& bus, const QString& service) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    call << service;
    const QDBusMessage reply = bus.call(call, QDBus::Block, replyTimeoutMs);
    // An error or a timeout counts as no owner. The signature check also ensures there is a first
    // argument to read.
    return reply.type() == QDBusMessage::ReplyMessage && reply.signature() == QLatin1String("b") &&
           reply.arguments().constFirst().toBool();
}

int failureStatus(const QDBusMessage& reply) {
    if (reply.type() == QDBusMessage::ErrorMessage) {
        const int type = int(QDBusError(reply).type());
        // Callers take 0 for success, so a failure without an error type of its own becomes Other.
        return type != 0 ? type : int(QDBusError::Other);
    }
    return int(QDBusError::InvalidSignature); // a reply of the wrong shape
}

std::optional<QString> singleString(const QDBusMessage& reply) {
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("s"))
        return std::nullopt;
    return reply.arguments().constFirst().toString();
}

} // namespace DBusCalls
