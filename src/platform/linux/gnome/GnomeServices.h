#pragma once

#include "platform/CategoryLogger.h"
#include "platform/linux/DesktopServices.h"

#include <memory>

class GnomeShellCapsLockState;
class GnomeShellExtension;
class GnomeShellInputSources;
class GnomeShellOverlay;
class GnomeShellWorkspace;
struct DesktopKind;

// GNOME on Wayland: the applications, the Shell's own input sources and Caps Lock, all through
// Tavrin's Shell extension, which is also the session's shell extension and shows the HUD (on the
// focused window's monitor, at its scale); Tavrin's own windows stay on Xwayland.
class GnomeServices final : public DesktopServices {
public:
    static const DesktopKind& kind();

    explicit GnomeServices(const DesktopContext& context);
    ~GnomeServices() override;

    ShellExtension* shellExtension() const override;

private:
    CategoryLogger logger_; // what the extension sent or failed to
    std::unique_ptr<GnomeShellExtension> shell_;
    std::unique_ptr<GnomeShellInputSources> inputSources_;
    std::unique_ptr<GnomeShellWorkspace> workspace_;
    std::unique_ptr<GnomeShellCapsLockState> capsLockState_;
    std::unique_ptr<GnomeShellOverlay> overlay_;
};
