#pragma once

#include "platform/TextInputSources.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <functional>
#include <optional>

class QObject;

// The few ways the input-method backends talk to a daemon. A daemon may be slow, gone or confused:
// every call has a short timeout, and every reply is checked against the signature it must have before
// anything is read from it.
namespace DBusCalls {

// A daemon that has not answered by then is treated as giving no reading.
inline constexpr int replyTimeoutMs = 250;
// A selection may have to wait for the daemon to load the engine on its first use (fcitx5's pinyin
// takes about a second).
inline constexpr int selectTimeoutMs = 2000;

// Status codes of select() that are not D-Bus errors.
inline constexpr int statusNotEnabled = TextInputSources::statusNotEnabled;
inline constexpr int statusNotTaken = -2;      // the daemon accepted the call but another source is current
inline constexpr int statusFrameworkGone = -3; // the framework was replaced before it answered

// Sends `call` without waiting; `done` runs on the thread of `context` with the reply or the error
// (an error reply when `timeoutMs` passes first). Nothing runs once `context` is gone.
void async(const QDBusConnection& bus, const QDBusMessage& call, QObject* context,
           std::function<void(const QDBusMessage&)> done, int timeoutMs = replyTimeoutMs);

// Whether `service` has an owner on `bus` now; asks the bus itself, at most replyTimeoutMs.
bool hasOwner(const QDBusConnection& bus, const QString& service);

// Whether the call's answer did not come in time: the daemon is there but busy, so asking again is right.
bool isNoReply(const QDBusMessage& reply);

// A non-zero status for a failed call.
int failureStatus(const QDBusMessage& reply);

// The reply's only argument when it is a plain string ("s").
std::optional<QString> singleString(const QDBusMessage& reply);

} // namespace DBusCalls
