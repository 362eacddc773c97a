/*
 * Picks the desktop from a snapshot of the environment and the services that answer on the session
 * bus. A valid override wins; otherwise detectDesktop looks for a desktop the session names and
 * then for a generic one. qtPlatform runs the same choice earlier, without any bus services, to
 * decide which platform Qt should load. The result holds a pointer to a DesktopKind, so the kinds
 * must outlive it.
 */
#include "platform/linux/session/SessionBackends.h"

#include "platform/linux/DesktopKind.h"
#include "platform/linux/session/KnownDesktops.h"

#include <QtGlobal>
#include <algorithm>

namespace {
// A Wayland session says so; one started from a text console ("tty") only has WAYLAND_DISPLAY.
bool isWaylandSession(const SessionBackends::Environment& environment) {
    if (environment.sessionType == QLatin1String("wayland"))
        return true;
    // An explicit "x11" wins even when WAYLAND_DISPLAY is set.
    return environment.sessionType != QLatin1String("x11") && !environment.waylandDisplay.isEmpty();
}

bool currentDesktopIs(const SessionBackends::Environment& environment, const QString& name) {
    // Entries are compared whole and without regard to case: "ubuntu:GNOME" matches "gnome", while
    // "GNOME-Classic" alone does not.
    const QStringList desktops = environment.currentDesktop.split(u':', Qt::SkipEmptyParts);
    return std::any_of(desktops.cbegin(), desktops.cend(), [&name](const QString& desktop) {
        return desktop.compare(name, Qt::CaseInsensitive) == 0;
    });
}

// Marks a generic desktop, which no session can point to and which is therefore only used when
// nothing more specific matched.
bool namesNothing(const DesktopKind& desktop) {
    return desktop.currentDesktop.isEmpty() && desktop.busService.isEmpty() &&
           desktop.compositorVariable.isEmpty();
}

// One matching sign is enough. The empty checks keep a desktop that lacks a sign from matching an
// empty entry.
bool sessionNames(const DesktopKind& desktop, const SessionBackends::Environment& environment,
                  const QStringList& answeringServices) {
    return (!desktop.currentDesktop.isEmpty() && currentDesktopIs(environment, desktop.currentDesktop)) ||
           (!desktop.busService.isEmpty() && answeringServices.contains(desktop.busService)) ||
           (!desktop.compositorVariable.isEmpty() &&
            environment.compositorVariables.contains(desktop.compositorVariable));
}

// `desktops` must not be empty, because its first entry is the last resort.
const DesktopKind& detectDesktop(const SessionBackends::Environment& environment,
                                 const QStringList& answeringServices,
                                 const QList<const DesktopKind*>& desktops) {
    const bool isWayland = isWaylandSession(environment);
    const auto firstOfKind = [&](auto&& predicate) {
        return std::find_if(desktops.cbegin(), desktops.cend(), [&](const DesktopKind* desktop) {
            // Both passes stay within the session's kind, so a leftover compositor variable cannot
            // make an X11 session run a Wayland desktop.
            return desktop->isWayland == isWayland && predicate(*desktop);
        });
    };
    auto found = firstOfKind(
        [&](const DesktopKind& desktop) { return sessionNames(desktop, environment, answeringServices); });
    if (found == desktops.cend())
        found = firstOfKind(namesNothing);
    // Reached without a match only if the list has no generic desktop of this kind; the first
    // entry is then taken even if it is of the other kind.
    return found != desktops.cend() ? **found : *desktops.constFirst();
}

const QString keyboardLeds = QStringLiteral("Caps Lock via keyboard LEDs");
} // namespace

SessionBackends::Environment SessionBackends::Environment::current() {
    // An unset variable and an empty one both give an empty string here, whereas a compositor
    // variable below counts as soon as it is set, even to nothing.
    const auto variable = [](const char* name) { return QString::fromLocal8Bit(qgetenv(name)); };
    QStringList compositorVariables;
    for (const DesktopKind* desktop : knownDesktops())
        if (!desktop->compositorVariable.isEmpty() &&
            qEnvironmentVariableIsSet(qPrintable(desktop->compositorVariable)))
            compositorVariables.append(desktop->compositorVariable);
    // The values are matched to Environment's members by position, so the order must follow the
    // declaration.
    return {variable("XDG_SESSION_TYPE"),
            variable("WAYLAND_DISPLAY"),
            variable("DISPLAY"),
            variable("XDG_CURRENT_DESKTOP"),
            variable("QT_QPA_PLATFORM"),
            variable("TAVRIN_SESSION"),
            QVersionNumber::fromString(QLatin1String(qVersion())),
            compositorVariables};
}

SessionBackends::QtPlatform
SessionBackends::qtPlatform(const Environment& environment,
                            const std::function<bool(const DesktopKind&)>& offersOverlay,
                            const std::function<bool(const QString& display)>& xServerAccepts) {
    // The user's own platform choice and X11 sessions are left alone.
    if (!environment.qtPlatform.isEmpty() || !isWaylandSession(environment))
        return {};
    // With no services to go by, only an override, the desktop's name or a compositor variable can
    // identify the desktop here.
    const SessionBackends session = choose(environment, {});
    const DesktopKind& desktop = session.desktop();
    // Qt's Wayland platform is a separate package: without it Qt goes on to Xwayland instead of aborting.
    if (desktop.offersOverlay && environment.qtVersion >= desktop.nativeWindowsSinceQt &&
        offersOverlay(desktop))
        return {environment.display.isEmpty() ? QByteArrayLiteral("wayland")
                                              : QByteArrayLiteral("wayland;xcb"),
                false, false};
    // There is no X server to turn to, so Qt keeps its own choice and the caller learns that the
    // HUD may be covered.
    if (environment.display.isEmpty())
        return {std::nullopt, true, false};
    // Qt would try the refusing server and abort; Wayland is there.
    if (!xServerAccepts(environment.display))
        return {QByteArrayLiteral("wayland"), true, true};
    return {QByteArrayLiteral("xcb"), false, false};
}

const QStringList& SessionBackends::compositorServices() {
    // Collected once, on the first call; desktops without a bus name are left out.
    static const QStringList services = [] {
        QStringList names;
        for (const DesktopKind* desktop : knownDesktops())
            if (!desktop->busService.isEmpty())
                names.append(desktop->busService);
        return names;
    }();
    return services;
}

QStringList SessionBackends::sessionOverrides() {
    QStringList keys;
    for (const DesktopKind* desktop : knownDesktops())
        keys.append(desktop->key);
    return keys;
}

SessionBackends SessionBackends::choose(const Environment& environment,
                                        const QStringList& answeringServices) {
    return choose(environment, answeringServices, knownDesktops());
}

SessionBackends SessionBackends::choose(const Environment& environment, const QStringList& answeringServices,
                                        const QList<const DesktopKind*>& desktops) {
    // " KDE " is compared as "kde".
    const QString requested = environment.sessionOverride.trimmed().toLower();
    const auto overridden =
        std::find_if(desktops.cbegin(), desktops.cend(),
                     [&requested](const DesktopKind* desktop) { return desktop->key == requested; });
    // An override is not checked against the session type, so it can pick an X11 desktop in a
    // Wayland session.
    if (overridden != desktops.cend())
        return SessionBackends(**overridden);
    SessionBackends session(detectDesktop(environment, answeringServices, desktops));
    // The text is kept as the user wrote it. An override of nothing but spaces is treated as unset
    // and not reported.
    if (!requested.isEmpty())
        session.rejectedOverride = environment.sessionOverride;
    return session;
}

bool SessionBackends::isWayland() const {
    return desktop_->isWayland;
}

QString SessionBackends::name() const {
    return desktop_->name;
}

void SessionBackends::fallBackToKeyboardLeds(const QString& reason) {
    capsLockFallbackReason = reason;
}

QString SessionBackends::announcement() const {
    // With the reason "KWin refused keystate" this reads "Caps Lock via keyboard LEDs (KWin
    // refused keystate)".
    const QString capsLockSource = capsLockFallbackReason
                                       ? QStringLiteral("%1 (%2)").arg(keyboardLeds, *capsLockFallbackReason)
                                       : desktop_->capsLock;
    return QStringLiteral("Session: %1: %2, %3, %4")
        .arg(desktop_->name, desktop_->applications, desktop_->layouts, capsLockSource);
}
