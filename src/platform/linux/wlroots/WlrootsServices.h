#pragma once

#include "platform/CapsLockState.h"
#include "platform/linux/DesktopServices.h"

#include <memory>

class ForeignToplevelList;
class LayerShellOverlay;
class SwitchingInputSources;
class TextInputSources;
class WaylandConnection;
class Workspace;
struct DesktopKind;

// A wlroots compositor (sway, labwc, Hyprland, Wayfire, niri): the applications from
// zwlr_foreign_toplevel_manager_v1 (none followed where the compositor does not offer it, with a line
// saying so), fcitx5 or IBus over the session's layouts, Caps Lock from the keyboard LEDs, and the
// screen named like the active toplevel's output; the HUD on the compositor's layer-shell overlay. A
// compositor that tells its own layouts has its own folder and kind, and hands them in; the others
// (this kind) have Xwayland's.
class WlrootsServices : public DesktopServices {
public:
    static const DesktopKind& kind();

    explicit WlrootsServices(const DesktopContext& context);
    ~WlrootsServices() override;

protected:
    // `keyboardLayouts`: the compositor's own, under fcitx5 and IBus; `capsLockState`: the compositor's
    // own, none for the keyboard LEDs.
    WlrootsServices(const DesktopContext& context, std::unique_ptr<TextInputSources> keyboardLayouts,
                    std::unique_ptr<CapsLockState> capsLockState = nullptr);
    // Tavrin's own connection to the compositor, for what a derived class binds (destroyed after it).
    WaylandConnection& wayland() const { return *wayland_; }

private:
    std::unique_ptr<WaylandConnection> wayland_;
    std::unique_ptr<ForeignToplevelList> toplevels_;
    std::unique_ptr<LayerShellOverlay> overlay_;
    std::unique_ptr<TextInputSources> keyboardLayouts_;
    std::unique_ptr<SwitchingInputSources> inputSources_;
    std::unique_ptr<Workspace> workspace_;
    std::unique_ptr<CapsLockState> capsLockState_;
};
