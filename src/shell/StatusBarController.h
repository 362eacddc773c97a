#pragma once

#include "policy/AppActivationHUD.h"

#include <QObject>
#include <QString>
#include <memory>

class Application;
class CapsLockMonitor;
class HUDPresenter;
class InputMethodManager;
class MainQueue;
class RepeatingTimer;
class SettingsManager;

// Tavrin's tray presence and the switchboard of the indicators: turns changes of the input method
// and of Caps Lock into HUD requests, and keeps start-up and application switches from producing
// stray ones.
class StatusBarController : public QObject, public AppActivationHUD {
    Q_OBJECT
public:
    struct Dependencies {
        SettingsManager& settingsManager;
        InputMethodManager& inputMethods;
        CapsLockMonitor& capsLockMonitor;
        Application& application;
        MainQueue& mainQueue;
        HUDPresenter& hud;
    };

    static constexpr double inputMethodPollInterval = 0.25;
    static constexpr double inputHUDArmingDelay = 0.5;

    // Subscribes to the input method and Caps Lock and starts polling the input method at once.
    explicit StatusBarController(const Dependencies& dependencies, QObject* parent = nullptr);
    ~StatusBarController() override;

    // Applies the Dock-icon setting, refreshes the input method and arms input-method HUDs 0.5 s later.
    void start();

    bool isReadyToShowInputHUD() const { return isReadyToShowInputHUD_; }
    bool isAwaitingAppActivationHUD() const { return isAwaitingAppActivationHUD_; }
    void setAwaitingAppActivationHUD(bool isAwaiting) override;
    void showAppActivationHUD(const QString& inputMethodName) override;

private:
    void bindIndicators();
    void inputMethodDidChange(const QString& name);
    void capsLockDidChange(bool isOn);
    // Subscriptions deliver on a later turn of the main loop, never inside the notifier's call.
    template <typename Handler> void deliverLater(Handler handler);

    Dependencies deps_;
    std::unique_ptr<RepeatingTimer> inputMethodPoll_;
    bool isReadyToShowInputHUD_ = false;
    bool isAwaitingAppActivationHUD_ = false;
};
