#pragma once

#include <QString>
#include <optional>

class MenuModel;

enum class ActivationPolicy {
    regular,  // shown in the taskbar and the window switcher
    accessory // tray only
};

// The running program itself.
class Application {
public:
    virtual ~Application() = default;
    virtual std::optional<QString> bundleIdentifier() const = 0;
    virtual void setActivationPolicy(ActivationPolicy policy) = 0;
    virtual void activateIgnoringOtherApps() = 0;
    virtual void terminate() = 0;
    // The menu bar's model, or nothing when the program has none.
    virtual MenuModel* mainMenu() = 0;
};
