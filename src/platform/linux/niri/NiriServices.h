#pragma once

#include "platform/linux/wlroots/WlrootsServices.h"

// niri: a wlroots-style session (wlr-foreign-toplevel, layer-shell, Caps Lock from the keyboard LEDs)
// whose keyboard layouts come from niri's own IPC.
class NiriServices : public WlrootsServices {
public:
    static const DesktopKind& kind();

    explicit NiriServices(const DesktopContext& context);
};
