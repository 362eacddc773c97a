#include "platform/linux/wlroots/WlrootsServices.h"

#include "platform/FailureOutput.h"
#include "platform/linux/DesktopKind.h"
#include "platform/linux/UnfollowedWorkspace.h"
#include "platform/linux/input_methods/SwitchingInputSources.h"
#include "platform/linux/sysfs/SysfsCapsLockState.h"
#include "platform/linux/wayland/LayerShellOverlay.h"
#include "platform/linux/wayland/WaylandConnection.h"
#include "platform/linux/wayland/WaylandOutputScreen.h"
#include "platform/linux/wlroots/ForeignToplevelList.h"
#include "platform/linux/wlroots/ForeignToplevelWorkspace.h"
#include "platform/linux/x11/XkbInputSources.h"

#include <QDBusConnection>

const DesktopKind& WlrootsServices::kind() {
    static const DesktopKind wlroots{
        .key = QStringLiteral("wlroots"),
        .name = QStringLiteral("wlroots (Wayland)"),
        .isWayland = true,
        .offersOverlay = &LayerShellOverlay::isOfferedByCompositor,
        .currentDesktop = {},
        .busService = {},
        .compositorVariable = {},
        .applications = QStringLiteral("applications via foreign-toplevel"),
        .layouts = QStringLiteral("layouts via fcitx5 or IBus only"),
        .capsLock = QStringLiteral("Caps Lock via keyboard LEDs"),
        .make = [](const DesktopContext& context) -> std::unique_ptr<DesktopServices> {
            return std::make_unique<WlrootsServices>(context);
        },
    };
    return wlroots;
}

WlrootsServices::WlrootsServices(const DesktopContext& context)
    : WlrootsServices(context, std::make_unique<XkbInputSources>(&context.x11)) {}

WlrootsServices::WlrootsServices(const DesktopContext& context,
                                 std::unique_ptr<TextInputSources> keyboardLayouts,
                                 std::unique_ptr<CapsLockState> capsLockState)
    : keyboardLayouts_(std::move(keyboardLayouts)), capsLockState_(std::move(capsLockState)) {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    // Xwayland hears nothing of the native windows' input, so no key release wakes the polls.
    inputSources_ = std::make_unique<SwitchingInputSources>(context.queue, *keyboardLayouts_, bus);

    wayland_ = std::make_unique<WaylandConnection>();
    toplevels_ = std::make_unique<ForeignToplevelList>(wayland_.get());
    if (toplevels_->isAvailable()) {
        auto workspace = std::make_unique<ForeignToplevelWorkspace>(toplevels_.get(), &context.desktopEntries,
                                                                    context.queue);
        setActiveScreen([workspace = workspace.get()]() -> QScreen* {
            return screenShowing(workspace->frontmostOutput());
        });
        workspace_ = std::move(workspace);
    } else {
        printFailure(
            QStringLiteral("Tavrin: the Wayland compositor offers no zwlr_foreign_toplevel_manager_v1; "
                           "per-application input methods are off"));
        workspace_ = std::make_unique<UnfollowedWorkspace>();
    }
    serve(*inputSources_, *workspace_);

    if (!capsLockState_)
        capsLockState_ = std::make_unique<SysfsCapsLockState>();
    serve(*capsLockState_);
    overlay_ = LayerShellOverlay::create(*wayland_);
    offerScreenOverlay(overlay_.get());
}

// Defined here, where the member types are complete; the header only forward-declares them.
// Members go in reverse order, so the workspace goes before the toplevel list and the connection
// goes last.
WlrootsServices::~WlrootsServices() = default;
