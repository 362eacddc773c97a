#pragma once

#include <QString>
#include <QVersionNumber>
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
    // Asked before the application exists: whether the compositor shows the HUD above every window
    // itself (layer-shell; GNOME Shell through Tavrin's extension). Where it does, Tavrin's own windows
    // run on Qt's Wayland platform, as nothing of Tavrin's needs Xwayland's then. Null: never asked.
    bool (*offersOverlay)() = nullptr;
    // The oldest Qt whose Wayland windows get title bars on this desktop (mutter draws none: Qt draws
    // its own from 6.8 on); with an older one the windows stay on Xwayland. Null: any Qt.
    QVersionNumber nativeWindowsSinceQt = {};
    // What tells a session of its kind that it runs this desktop: an entry of XDG_CURRENT_DESKTOP (in
    // any case), a service that answers on the session bus, or a variable the compositor sets for its
    // clients. A desktop with none of them serves the sessions of its kind that no other desktop claims.
    QString currentDesktop;     // "KDE"
    QString busService;         // "org.kde.KWin"
    QString compositorVariable; // "SWAYSOCK"
    // The session line's words for the backends that serve it.
    QString applications; // "applications via KWin script"
    QString layouts;      // "layouts via org.kde.keyboard"
    QString capsLock;     // "Caps Lock via keystate"
    std::unique_ptr<DesktopServices> (*make)(const DesktopContext& context);
    // What the status pane says under the session, in plain words, where the desktop keeps Tavrin from
    // something it does elsewhere: a text marked QT_TRANSLATE_NOOP("Tavrin", …); null: nothing.
    const char* limitation = nullptr;
};
