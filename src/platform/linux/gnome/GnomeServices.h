#pragma once

#include "platform/CategoryLogger.h"
#include "platform/linux/DesktopServices.h"

#include <memory>

class GnomeShellCapsLockState;
class GnomeShellExtension;
class GnomeShellInputSources;
class GnomeShellWorkspace;
struct DesktopKind;

// GNOME on Wayland: the applications, the Shell's own input sources and Caps Lock, all through
// Tavrin's Shell extension, which is also the session's shell extension. The HUD's screen is Qt's
// choice: the extension tells no output.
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
};
