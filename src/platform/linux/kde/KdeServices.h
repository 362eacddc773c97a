#pragma once

#include "platform/CategoryLogger.h"
#include "platform/linux/DesktopServices.h"

#include <memory>

class CapsLockState;
class KdeKeyboardLayouts;
class KWinScript;
class KWinWindowReports;
class KWinWorkspace;
class LayerShellOverlay;
class SwitchingInputSources;
class WaylandConnection;
struct DesktopKind;

// KDE Plasma on Wayland: the applications from Tavrin's KWin script, org.kde.keyboard's layouts under
// fcitx5 or IBus, Caps Lock from KWin's keystate protocol (from the keyboard LEDs when KWin refuses it,
// with advice on standard output), the screen of the active window's output, and KWin's layer-shell
// overlay for the HUD.
class KdeServices final : public DesktopServices {
public:
    static const DesktopKind& kind();

    explicit KdeServices(const DesktopContext& context);
    ~KdeServices() override;

private:
    void readCapsLock(const QString& ownApplicationId);

    CategoryLogger logger_; // the KWin script's calls that were refused
    std::unique_ptr<WaylandConnection> wayland_;
    std::unique_ptr<LayerShellOverlay> overlay_;
    std::unique_ptr<KdeKeyboardLayouts> keyboardLayouts_;
    std::unique_ptr<SwitchingInputSources> inputSources_;
    std::unique_ptr<KWinWindowReports> reports_;
    std::unique_ptr<KWinWorkspace> workspace_;
    std::unique_ptr<KWinScript> script_;
    std::unique_ptr<CapsLockState> capsLockState_;
};
