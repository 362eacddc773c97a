#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Which backend serves each platform service in the session Tavrin runs in, chosen once at start-up
// from the environment and from which compositor services answer on the session bus.
class SessionBackends {
public:
    enum class Desktop { x11, kde, gnome, wlroots };
    enum class Applications { ewmh, kwinScript, foreignToplevel, gnomeShell, none };
    enum class Layouts { xkb, kdeKeyboard, gnomeShell, inputMethodsOnly };
    enum class CapsLock { xkb, kwinKeystate, gnomeShell, keyboardLeds };

    // The variables the choice depends on, as the process found them.
    struct Environment {
        QString sessionType;     // XDG_SESSION_TYPE
        QString waylandDisplay;  // WAYLAND_DISPLAY
        QString display;         // DISPLAY
        QString currentDesktop;  // XDG_CURRENT_DESKTOP, a colon-separated list
        QString qtPlatform;      // QT_QPA_PLATFORM, the user's choice of Qt platform
        QString sessionOverride; // TAVRIN_SESSION
        static Environment current();
    };

    // What Qt should run on, decided before the application object exists. In a Wayland session with
    // Xwayland Tavrin's windows go through X11, where the HUD can stay on top without taking the focus;
    // when Xwayland refuses Tavrin (no cookie for it, say), they go to Wayland.
    struct QtPlatform {
        std::optional<QByteArray> platform; // none: leave Qt its own choice
        bool hudMayNotStayOnTop = false;    // a Wayland session whose Xwayland Tavrin cannot use
        bool xwaylandRefused = false;       // DISPLAY is set, but its server refused the connection
    };
    // `xServerAccepts` tries DISPLAY's server; it is asked only in a Wayland session.
    static QtPlatform qtPlatform(const Environment& environment,
                                 const std::function<bool(const QString& display)>& xServerAccepts);

    // The session bus names whose presence the choice looks at.
    static const QStringList& compositorServices();
    static SessionBackends choose(const Environment& environment, const QStringList& answeringServices);

    Desktop desktop = Desktop::x11;
    Applications applications = Applications::ewmh;
    Layouts layouts = Layouts::xkb;
    CapsLock capsLock = CapsLock::xkb;
    // Set when TAVRIN_SESSION named no session Tavrin knows; the choice was then made as without it.
    std::optional<QString> rejectedOverride;
    // Why the session's own Caps Lock source could not be had ("KWin refused keystate"), set once Caps
    // Lock came to be read from the keyboard LEDs instead.
    std::optional<QString> capsLockFallbackReason;

    // Caps Lock from the keyboard LEDs, since `reason` kept Tavrin from the session's own source.
    void fallBackToKeyboardLeds(const QString& reason);

    bool isWayland() const { return desktop != Desktop::x11; }
    // "KDE Plasma (Wayland)"
    QString name() const;
    // "Session: KDE Plasma (Wayland): applications via KWin script, layouts via org.kde.keyboard, ...",
    // with the fallback's reason in brackets after Caps Lock's source.
    QString announcement() const;
    bool operator==(const SessionBackends&) const = default;
};
