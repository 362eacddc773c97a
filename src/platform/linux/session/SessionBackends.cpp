#include "platform/linux/session/SessionBackends.h"

#include <QtGlobal>

namespace {
const QString kwinService = QStringLiteral("org.kde.KWin");
const QString gnomeShellService = QStringLiteral("org.gnome.Shell");

std::optional<SessionBackends::Desktop> desktopNamed(const QString& name) {
    using Desktop = SessionBackends::Desktop;
    if (name == QLatin1String("x11"))
        return Desktop::x11;
    if (name == QLatin1String("kde"))
        return Desktop::kde;
    if (name == QLatin1String("gnome"))
        return Desktop::gnome;
    if (name == QLatin1String("wlroots"))
        return Desktop::wlroots;
    return std::nullopt;
}

// A Wayland session says so; one started from a text console ("tty") only has WAYLAND_DISPLAY.
bool isWaylandSession(const SessionBackends::Environment& environment) {
    if (environment.sessionType == QLatin1String("wayland"))
        return true;
    return environment.sessionType != QLatin1String("x11") && !environment.waylandDisplay.isEmpty();
}

bool currentDesktopIs(const SessionBackends::Environment& environment, QLatin1String name) {
    const QStringList desktops = environment.currentDesktop.split(u':', Qt::SkipEmptyParts);
    return std::any_of(desktops.cbegin(), desktops.cend(), [name](const QString& desktop) {
        return desktop.compare(name, Qt::CaseInsensitive) == 0;
    });
}

SessionBackends::Desktop detectDesktop(const SessionBackends::Environment& environment,
                                       const QStringList& answeringServices) {
    using Desktop = SessionBackends::Desktop;
    if (!isWaylandSession(environment))
        return Desktop::x11;
    if (currentDesktopIs(environment, QLatin1String("KDE")) || answeringServices.contains(kwinService))
        return Desktop::kde;
    if (currentDesktopIs(environment, QLatin1String("GNOME")) ||
        answeringServices.contains(gnomeShellService))
        return Desktop::gnome;
    return Desktop::wlroots;
}

QString applicationsText(SessionBackends::Applications applications) {
    switch (applications) {
    case SessionBackends::Applications::ewmh:
        return QStringLiteral("applications via EWMH");
    case SessionBackends::Applications::kwinScript:
        return QStringLiteral("applications via KWin script");
    case SessionBackends::Applications::foreignToplevel:
        return QStringLiteral("applications via foreign-toplevel");
    case SessionBackends::Applications::gnomeShell:
        return QStringLiteral("applications via Tavrin's Shell extension");
    case SessionBackends::Applications::none:
        return QStringLiteral("applications not followed");
    }
    return {};
}

QString layoutsText(SessionBackends::Layouts layouts) {
    switch (layouts) {
    case SessionBackends::Layouts::xkb:
        return QStringLiteral("layouts via XKB");
    case SessionBackends::Layouts::kdeKeyboard:
        return QStringLiteral("layouts via org.kde.keyboard");
    case SessionBackends::Layouts::gnomeShell:
        return QStringLiteral("input sources via Tavrin's Shell extension");
    case SessionBackends::Layouts::inputMethodsOnly:
        return QStringLiteral("layouts via fcitx5 or IBus only");
    }
    return {};
}

QString capsLockText(SessionBackends::CapsLock capsLock) {
    switch (capsLock) {
    case SessionBackends::CapsLock::xkb:
        return QStringLiteral("Caps Lock via XKB");
    case SessionBackends::CapsLock::kwinKeystate:
        return QStringLiteral("Caps Lock via keystate");
    case SessionBackends::CapsLock::gnomeShell:
        return QStringLiteral("Caps Lock via Tavrin's Shell extension");
    case SessionBackends::CapsLock::keyboardLeds:
        return QStringLiteral("Caps Lock via keyboard LEDs");
    }
    return {};
}
} // namespace

SessionBackends::Environment SessionBackends::Environment::current() {
    const auto variable = [](const char* name) { return QString::fromLocal8Bit(qgetenv(name)); };
    return {variable("XDG_SESSION_TYPE"),    variable("WAYLAND_DISPLAY"), variable("DISPLAY"),
            variable("XDG_CURRENT_DESKTOP"), variable("QT_QPA_PLATFORM"), variable("TAVRIN_SESSION")};
}

SessionBackends::QtPlatform
SessionBackends::qtPlatform(const Environment& environment,
                            const std::function<bool(const QString& display)>& xServerAccepts) {
    if (!environment.qtPlatform.isEmpty() || !isWaylandSession(environment))
        return {};
    if (environment.display.isEmpty())
        return {std::nullopt, true, false};
    // Qt would try the refusing server and abort; Wayland is there.
    if (!xServerAccepts(environment.display))
        return {QByteArrayLiteral("wayland"), true, true};
    return {QByteArrayLiteral("xcb"), false, false};
}

const QStringList& SessionBackends::compositorServices() {
    static const QStringList services{kwinService, gnomeShellService};
    return services;
}

SessionBackends SessionBackends::choose(const Environment& environment,
                                        const QStringList& answeringServices) {
    SessionBackends session;
    const QString requested = environment.sessionOverride.trimmed().toLower();
    const std::optional<Desktop> overridden = desktopNamed(requested);
    if (!requested.isEmpty() && !overridden)
        session.rejectedOverride = environment.sessionOverride;
    session.desktop = overridden.value_or(detectDesktop(environment, answeringServices));
    switch (session.desktop) {
    case Desktop::x11:
        break;
    case Desktop::kde:
        session.applications = Applications::kwinScript;
        session.layouts = Layouts::kdeKeyboard;
        session.capsLock = CapsLock::kwinKeystate;
        break;
    case Desktop::gnome:
        session.applications = Applications::gnomeShell;
        session.layouts = Layouts::gnomeShell;
        session.capsLock = CapsLock::gnomeShell;
        break;
    case Desktop::wlroots:
        session.applications = Applications::foreignToplevel;
        session.layouts = Layouts::inputMethodsOnly;
        session.capsLock = CapsLock::keyboardLeds;
        break;
    }
    return session;
}

QString SessionBackends::name() const {
    switch (desktop) {
    case Desktop::x11:
        return QStringLiteral("X11");
    case Desktop::kde:
        return QStringLiteral("KDE Plasma (Wayland)");
    case Desktop::gnome:
        return QStringLiteral("GNOME (Wayland)");
    case Desktop::wlroots:
        return QStringLiteral("wlroots (Wayland)");
    }
    return {};
}

void SessionBackends::fallBackToKeyboardLeds(const QString& reason) {
    capsLock = CapsLock::keyboardLeds;
    capsLockFallbackReason = reason;
}

QString SessionBackends::announcement() const {
    QString capsLockSource = capsLockText(capsLock);
    if (capsLockFallbackReason)
        capsLockSource += QStringLiteral(" (%1)").arg(*capsLockFallbackReason);
    return QStringLiteral("Session: %1: %2, %3, %4")
        .arg(name(), applicationsText(applications), layoutsText(layouts), capsLockSource);
}
