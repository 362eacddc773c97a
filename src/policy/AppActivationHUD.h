#pragma once

#include <QString>

// The status bar's side of an application switch: input-method HUDs are held back while the engine
// handles the switch, then the engine asks for the one HUD the switch deserves.
class AppActivationHUD {
public:
    virtual ~AppActivationHUD() = default;
    virtual void setAwaitingAppActivationHUD(bool isAwaiting) = 0;
    virtual void showAppActivationHUD(const QString& inputMethodName) = 0;
};
