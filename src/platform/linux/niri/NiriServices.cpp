/*
 * Describes niri to the desktop detection and builds its services: kind() supplies the data the
 * choice is made from, and its make function creates a NiriServices that hands the niri layouts to
 * WlrootsServices.
 */
#include "platform/linux/niri/NiriServices.h"

#include "platform/linux/DesktopKind.h"
#include "platform/linux/niri/NiriKeyboardLayouts.h"
#include "platform/linux/wayland/LayerShellOverlay.h"

const DesktopKind& NiriServices::kind() {
    // A single object for the whole program, since others keep its address. The key must be lower
    // case, because the session override is lowered before it is compared.
    static const DesktopKind niri{
        .key = QStringLiteral("niri"),
        .name = QStringLiteral("niri (Wayland)"),
        .isWayland = true,
        .offersOverlay = &LayerShellOverlay::isOfferedByCompositor,
        .currentDesktop = QStringLiteral("niri"),
        .busService = {},
        .compositorVariable = QStringLiteral("NIRI_SOCKET"),
        .applications = QStringLiteral("applications via foreign-toplevel"),
        .layouts = QStringLiteral("layouts via niri IPC"),
        .capsLock = QStringLiteral("Caps Lock via keyboard LEDs"),
        .make = [](const DesktopContext& context) -> std::unique_ptr<DesktopServices> {
            return std::make_unique<NiriServices>(context);
        },
    };
    return niri;
}

NiriServices::NiriServices(const DesktopContext& context)
    : WlrootsServices(context, std::make_unique<NiriKeyboardLayouts>(context.queue,
                                                                     qEnvironmentVariable("NIRI_SOCKET"))) {}
