#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVersionNumber>
#include <functional>
#include <optional>

struct DesktopKind;

// Which desktop Tavrin runs in, and so which backends serve each platform service, chosen once at
// start-up from the environment and from which compositor services answer on the session bus.
class SessionBackends {
public:
    // The variables the choice depends on, as the process found them.
    struct Environment {
        QString sessionType;      // XDG_SESSION_TYPE
        QString waylandDisplay;   // WAYLAND_DISPLAY
        QString display;          // DISPLAY
        QString currentDesktop;   // XDG_CURRENT_DESKTOP, a colon-separated list
        QString qtPlatform;       // QT_QPA_PLATFORM, the user's choice of Qt platform
        QString sessionOverride;  // TAVRIN_SESSION
        QVersionNumber qtVersion; // of the Qt libraries loaded, qVersion()
        // Those of the known desktops' compositor variables (SWAYSOCK, ...) that are set.
        QStringList compositorVariables = {};
        static Environment current();
    };

    // What Qt should run on, decided before the application object exists. In a Wayland session whose
    // compositor shows the HUD above every window itself, Tavrin's windows are Wayland windows, where
    // the desktop's Qt is new enough for them (GNOME: 6.8). Otherwise, with Xwayland, they go through
    // X11, where the HUD can stay on top without taking the focus; when Xwayland refuses Tavrin (no
    // cookie for it, say), they go to Wayland.
    struct QtPlatform {
        std::optional<QByteArray> platform; // none: leave Qt its own choice
        bool hudMayNotStayOnTop = false;    // a Wayland session whose Xwayland Tavrin cannot use
        bool xwaylandRefused = false;       // DISPLAY is set, but its server refused the connection
    };
    // `offersOverlay` asks the compositor of the desktop the environment names (the session bus is not
    // there yet), only in a Wayland session of a desktop that has an overlay and with a Qt new enough
    // for its windows; `xServerAccepts` tries DISPLAY's server, only in a Wayland session.
    static QtPlatform qtPlatform(const Environment& environment,
                                 const std::function<bool(const DesktopKind&)>& offersOverlay,
                                 const std::function<bool(const QString& display)>& xServerAccepts);

    // The session bus names whose presence the choice looks at.
    static const QStringList& compositorServices();
    // The words TAVRIN_SESSION takes: "x11", "kde", ...
    static QStringList sessionOverrides();
    // Among the known desktops.
    static SessionBackends choose(const Environment& environment, const QStringList& answeringServices);
    // Among `desktops`: a Wayland session (or an X11 one) runs the first of its kind that it names
    // (XDG_CURRENT_DESKTOP, an answering service), else the first of its kind that names nothing.
    static SessionBackends choose(const Environment& environment, const QStringList& answeringServices,
                                  const QList<const DesktopKind*>& desktops);

    const DesktopKind& desktop() const { return *desktop_; }
    // Set when TAVRIN_SESSION named no session Tavrin knows; the choice was then made as without it.
    std::optional<QString> rejectedOverride;
    // Why the session's own Caps Lock source could not be had ("KWin refused keystate"), set once Caps
    // Lock came to be read from the keyboard LEDs instead.
    std::optional<QString> capsLockFallbackReason;

    // Caps Lock from the keyboard LEDs, since `reason` kept Tavrin from the session's own source.
    void fallBackToKeyboardLeds(const QString& reason);

    bool isWayland() const;
    // "KDE Plasma (Wayland)"
    QString name() const;
    // "Session: KDE Plasma (Wayland): applications via KWin script, layouts via org.kde.keyboard, ...",
    // with the fallback's reason in brackets after Caps Lock's source.
    QString announcement() const;
    bool operator==(const SessionBackends&) const = default;

private:
    explicit SessionBackends(const DesktopKind& desktop) : desktop_(&desktop) {}

    const DesktopKind* desktop_;
};
