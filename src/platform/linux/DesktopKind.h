#pragma once

#include <QString>
#include <memory>

class DesktopServices;
struct DesktopContext;

// One desktop Tavrin knows, as the choice of session sees it before anything is built: the word that
// names it, how a session shows it runs it, what the session line calls it and its backends, and how
// its services are built. Each desktop's services class gives its own (`X11Services::kind()`);
// session/KnownDesktops lists them.
struct DesktopKind {
    QString key;    // TAVRIN_SESSION's word for it: "kde"
    QString name;   // "KDE Plasma (Wayland)"
    bool isWayland; // whether it is chosen in Wayland sessions or in X11 ones
    // Whether the HUD goes on the compositor's layer-shell overlay where it offers one; Tavrin's own
    // windows then run on Qt's Wayland platform, as nothing of Tavrin's needs Xwayland's.
    bool hudOnOverlay = false;
    // What tells a session of its kind that it runs this desktop: an entry of XDG_CURRENT_DESKTOP (in
    // any case), or a service that answers on the session bus. A desktop with neither serves the
    // sessions of its kind that no other desktop claims.
    QString currentDesktop; // "KDE"
    QString busService;     // "org.kde.KWin"
    // The session line's words for the backends that serve it.
    QString applications; // "applications via KWin script"
    QString layouts;      // "layouts via org.kde.keyboard"
    QString capsLock;     // "Caps Lock via keystate"
    std::unique_ptr<DesktopServices> (*make)(const DesktopContext& context);
};
