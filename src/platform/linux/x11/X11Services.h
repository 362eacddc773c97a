#pragma once

#include "platform/linux/DesktopServices.h"

#include <memory>

class CapsLockState;
class EwmhWorkspace;
class SwitchingInputSources;
class X11ActiveScreen;
class X11InputActivity;
class XkbInputSources;
struct DesktopKind;

// The X11 desktop's services: the applications through EWMH, the XKB layouts under fcitx5 or IBus
// (whose polls key and button releases wake), Caps Lock from XKB (from the keyboard LEDs when there is
// no X server), and the screen of the active window.
class X11Services final : public DesktopServices {
public:
    static const DesktopKind& kind();

    explicit X11Services(const DesktopContext& context);
    ~X11Services() override;

private:
    std::unique_ptr<XkbInputSources> keyboardLayouts_;
    std::unique_ptr<X11InputActivity> inputActivity_;
    std::unique_ptr<SwitchingInputSources> inputSources_;
    std::unique_ptr<EwmhWorkspace> workspace_;
    std::unique_ptr<X11ActiveScreen> activeScreen_;
    std::unique_ptr<CapsLockState> capsLockState_;
};
