#include "platform/linux/hyprland/HyprlandServices.h"

#include "platform/linux/DesktopKind.h"
#include "platform/linux/hyprland/HyprlandIpc.h"
#include "platform/linux/hyprland/HyprlandKeyboardLayouts.h"
#include "platform/linux/wayland/LayerShellOverlay.h"

namespace {
std::unique_ptr<TextInputSources> hyprlandLayouts(MainQueue& queue) {
    QString problem;
    const std::optional<QString> folder =
        HyprlandIpc::instanceFolder(qEnvironmentVariable("XDG_RUNTIME_DIR"),
                                    qEnvironmentVariable("HYPRLAND_INSTANCE_SIGNATURE"), &problem);
    return std::make_unique<HyprlandKeyboardLayouts>(queue, folder, problem);
}
} // namespace

const DesktopKind& HyprlandServices::kind() {
    static const DesktopKind hyprland{
        .key = QStringLiteral("hyprland"),
        .name = QStringLiteral("Hyprland (Wayland)"),
        .isWayland = true,
        .offersOverlay = &LayerShellOverlay::isOfferedByCompositor,
        .currentDesktop = {},
        .busService = {},
        .compositorVariable = QStringLiteral("HYPRLAND_INSTANCE_SIGNATURE"),
        .applications = QStringLiteral("applications via foreign-toplevel"),
        .layouts = QStringLiteral("layouts via Hyprland IPC"),
        .capsLock = QStringLiteral("Caps Lock via keyboard LEDs"),
        .make = [](const DesktopContext& context) -> std::unique_ptr<DesktopServices> {
            return std::make_unique<HyprlandServices>(context);
        },
    };
    return hyprland;
}

HyprlandServices::HyprlandServices(const DesktopContext& context)
    : WlrootsServices(context, hyprlandLayouts(context.queue)) {}
