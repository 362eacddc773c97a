#pragma once

#include "platform/linux/DesktopServices.h"

#include <memory>

class ForeignToplevelList;
class LayerShellOverlay;
class SwitchingInputSources;
class SysfsCapsLockState;
class WaylandConnection;
class Workspace;
class XkbInputSources;
struct DesktopKind;

// A wlroots compositor (sway, labwc, Hyprland, Wayfire): the applications from
// zwlr_foreign_toplevel_manager_v1 (none followed where the compositor does not offer it, with a line
// saying so), fcitx5 or IBus over Xwayland's layouts, Caps Lock from the keyboard LEDs, and the screen
// named like the active toplevel's output; the HUD on the compositor's layer-shell overlay.
class WlrootsServices final : public DesktopServices {
public:
    static const DesktopKind& kind();

    explicit WlrootsServices(const DesktopContext& context);
    ~WlrootsServices() override;

private:
    std::unique_ptr<WaylandConnection> wayland_;
    std::unique_ptr<ForeignToplevelList> toplevels_;
    std::unique_ptr<LayerShellOverlay> overlay_;
    std::unique_ptr<XkbInputSources> keyboardLayouts_;
    std::unique_ptr<SwitchingInputSources> inputSources_;
    std::unique_ptr<Workspace> workspace_;
    std::unique_ptr<SysfsCapsLockState> capsLockState_;
};
