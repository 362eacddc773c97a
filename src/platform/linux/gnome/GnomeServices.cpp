/*
 * Describes the GNOME session as a DesktopKind and builds its services around a single
 * GnomeShellExtension on the session bus. Input sources, workspace, Caps Lock and overlay each
 * receive that same object, so they share one view of the Shell. The base class is then told of
 * them through serve() and offerScreenOverlay().
 */
#include "platform/linux/gnome/GnomeServices.h"

#include "platform/LogCategories.h"
#include "platform/linux/DesktopKind.h"
#include "platform/linux/gnome/GnomeShellCapsLockState.h"
#include "platform/linux/gnome/GnomeShellExtension.h"
#include "platform/linux/gnome/GnomeShellInputSources.h"
#include "platform/linux/gnome/GnomeShellOverlay.h"
#include "platform/linux/gnome/GnomeShellWorkspace.h"

#include <QDBusConnection>

const DesktopKind& GnomeServices::kind() {
    // Built on the first call and kept, so the returned reference stays valid. The overlay check
    // is stored as a function, so describing the desktop makes no bus call.
    static const DesktopKind gnome{
        .key = QStringLiteral("gnome"),
        .name = QStringLiteral("GNOME (Wayland)"),
        .isWayland = true,
        .offersOverlay = &GnomeShellOverlay::isOffered,
        .nativeWindowsSinceQt = QVersionNumber(6, 8),
        .currentDesktop = QStringLiteral("GNOME"),
        .busService = GnomeShellExtension::shellService,
        .compositorVariable = {},
        .applications = QStringLiteral("applications via Tavrin's Shell extension"),
        .layouts = QStringLiteral("input sources via Tavrin's Shell extension"),
        .capsLock = QStringLiteral("Caps Lock via Tavrin's Shell extension"),
        .make = [](const DesktopContext& context) -> std::unique_ptr<DesktopServices> {
            return std::make_unique<GnomeServices>(context);
        },
    };
    return gnome;
}

GnomeServices::GnomeServices(const DesktopContext& context) : logger_(tavrinGnome()) {
    // Must come first, as the other services are constructed with a reference to it. It is also
    // declared before them in the class, so it is destroyed after them.
    shell_ = std::make_unique<GnomeShellExtension>(QDBusConnection::sessionBus(), logger_);
    inputSources_ = std::make_unique<GnomeShellInputSources>(*shell_);
    workspace_ =
        std::make_unique<GnomeShellWorkspace>(*shell_, context.desktopEntries, context.ownApplicationId);
    serve(*inputSources_, *workspace_);
    capsLockState_ = std::make_unique<GnomeShellCapsLockState>(*shell_);
    serve(*capsLockState_);
    overlay_ = std::make_unique<GnomeShellOverlay>(*shell_);
    // Only a plain pointer is handed over; overlay_ remains the owner.
    offerScreenOverlay(overlay_.get());
}

// Defined here because the header only forward-declares the services, and unique_ptr needs their
// complete types to delete them.
GnomeServices::~GnomeServices() = default;

ShellExtension* GnomeServices::shellExtension() const {
    return shell_.get();
}
