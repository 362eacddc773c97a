#pragma once

#include "platform/linux/wlroots/WlrootsServices.h"

// Hyprland: a wlroots compositor as far as the applications, Caps Lock and the HUD go (WlrootsServices),
// whose own keyboard layouts come from its IPC (HyprlandKeyboardLayouts), under fcitx5 and IBus.
class HyprlandServices : public WlrootsServices {
public:
    static const DesktopKind& kind();

    explicit HyprlandServices(const DesktopContext& context);
};
