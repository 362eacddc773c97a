/*
 * Receives window reports over D-Bus and turns them into Qt signals. Each slot first asks
 * isTrustedCall(), which compares the sender with the one bus name set by setTrustedCaller(); an
 * accepted call emits reportReceived() and then its own signal, a refused one is logged and
 * answered with an error.
 */
#include "platform/linux/kde/KWinWindowReports.h"

#include "platform/FailureOutput.h"
#include "platform/Logger.h"

#include <QDBusConnectionInterface>
#include <QDBusError>

KWinWindowReports::KWinWindowReports(Logger& logger, QObject* parent) : QObject(parent), logger_(logger) {}

bool KWinWindowReports::exportOn(QDBusConnection bus) {
    // The object is registered before the name, so whoever sees the name on the bus finds the
    // object behind it. If the name can't be had, the object is withdrawn again.
    if (!bus.registerObject(objectPath, this, QDBusConnection::ExportScriptableSlots)) {
        printFailure(QStringLiteral("Failed to export Tavrin's KWin object on the session bus: ") +
                     bus.lastError().message());
        return false;
    }
    if (!bus.registerService(serviceName)) {
        printFailure(QStringLiteral("Failed to own %1 on the session bus: %2")
                         .arg(serviceName, bus.lastError().message()));
        bus.unregisterObject(objectPath);
        return false;
    }
    return true;
}

// Must run first in every slot, as it also emits the sign of life. Direct calls within the process
// have no D-Bus message to check; they pass without that signal.
bool KWinWindowReports::isTrustedCall() {
    if (!calledFromDBus())
        return true;
    const QString caller = message().service();
    // The sender is a unique name such as ":1.42", filled in by the bus and not by the caller.
    // While no owner is known every D-Bus call is refused.
    if (!trustedCaller_.isEmpty() && caller == trustedCaller_) {
        Q_EMIT reportReceived();
        return true;
    }
    logger_.log(LogLevel::error,
                QStringLiteral("Refused %1 from %2: only KWin (%3) may report windows")
                    .arg(message().member(), caller,
                         trustedCaller_.isEmpty() ? QStringLiteral("not running") : trustedCaller_));
    sendErrorReply(QDBusError::AccessDenied, QStringLiteral("Only KWin may call this object"));
    return false;
}

void KWinWindowReports::ScriptStarted(const QString& scriptName) {
    if (isTrustedCall())
        Q_EMIT scriptStarted(scriptName);
}

void KWinWindowReports::WindowAdded(const QString& key, const QString& desktopFileName,
                                    const QString& resourceClass, int pid, bool existing) {
    if (isTrustedCall())
        Q_EMIT windowAdded({key, desktopFileName, resourceClass, pid}, existing);
}

void KWinWindowReports::WindowRemoved(const QString& key) {
    if (isTrustedCall())
        Q_EMIT windowRemoved(key);
}

void KWinWindowReports::WindowActivated(const QString& key, const QString& desktopFileName,
                                        const QString& resourceClass, int pid, const QString& outputName,
                                        int x, int y, int width, int height) {
    if (!isTrustedCall())
        return;
    // An empty key makes the other arguments meaningless, so they are dropped.
    if (key.isEmpty())
        Q_EMIT activeWindowCleared();
    else
        Q_EMIT windowActivated({key, desktopFileName, resourceClass, pid},
                               {outputName, QRect(x, y, width, height)});
}
