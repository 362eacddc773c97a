#pragma once

#include "platform/linux/wlroots/WlrootsServices.h"

#include <memory>

class WaylandKeyboard;
class WaylandKeyboardState;

// labwc (0.8.2 on): a wlroots compositor whose layouts and Caps Lock come from Tavrin's own
// wl_keyboard, since labwc sends the keyboard's modifiers to every client; its layouts are shown and
// remembered, but only fcitx5 or IBus can restore them. It is told by LABWC_VER, which labwc sets from
// 0.8.2 on, the same release that began to send the modifiers to everyone: an older labwc, which tells
// only the focused window, is served as any wlroots compositor.
class LabwcServices : public WlrootsServices {
public:
    static const DesktopKind& kind();

    explicit LabwcServices(const DesktopContext& context);
    ~LabwcServices() override;

private:
    LabwcServices(const DesktopContext& context, std::unique_ptr<WaylandKeyboardState> keyboardState);

    std::unique_ptr<WaylandKeyboardState> keyboardState_;
    std::unique_ptr<WaylandKeyboard> keyboard_;
};
