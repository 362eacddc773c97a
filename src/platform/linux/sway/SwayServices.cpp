/*
 * Describes sway as a `DesktopKind` and builds its services: those of WlrootsServices, given
 * SwayKeyboardLayouts as the source of layouts. The factory in `kind()` is what creates a
 * SwayServices from a context.
 */
#include "platform/linux/sway/SwayServices.h"

#include "platform/linux/DesktopKind.h"
#include "platform/linux/sway/SwayKeyboardLayouts.h"
#include "platform/linux/wayland/LayerShellOverlay.h"

const DesktopKind& SwayServices::kind() {
    // Built on the first call and kept until the program ends, so the reference stays valid for
    // callers that hold it.
    static const DesktopKind sway{
        .key = QStringLiteral("sway"),
        .name = QStringLiteral("sway (Wayland)"),
        .isWayland = true,
        .offersOverlay = &LayerShellOverlay::isOfferedByCompositor,
        .currentDesktop = {},
        .busService = {},
        .compositorVariable = QStringLiteral("SWAYSOCK"),
        .applications = QStringLiteral("applications via foreign-toplevel"),
        .layouts = QStringLiteral("layouts via sway IPC"),
        .capsLock = QStringLiteral("Caps Lock via keyboard LEDs"),
        .make = [](const DesktopContext& context) -> std::unique_ptr<DesktopServices> {
            return std::make_unique<SwayServices>(context);
        },
    };
    return sway;
}

// An unset SWAYSOCK arrives as an empty path, which SwayKeyboardLayouts takes as layouts unknown.
SwayServices::SwayServices(const DesktopContext& context)
    : WlrootsServices(
          context, std::make_unique<SwayKeyboardLayouts>(context.queue, qEnvironmentVariable("SWAYSOCK"))) {}
