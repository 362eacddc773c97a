#pragma once

#include "platform/linux/wlroots/WlrootsServices.h"

// sway (1.7 on): a wlroots compositor that tells its own keyboard layouts over its IPC ($SWAYSOCK), so
// users with plain XKB layouts get them shown, remembered and restored; fcitx5 and IBus still go first.
class SwayServices : public WlrootsServices {
public:
    static const DesktopKind& kind();

    explicit SwayServices(const DesktopContext& context);
};
