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
class MenuModel;
class RepeatingTimer;
class SettingsManager;
class WindowControllers;

// Tavrin's tray presence and the switchboard of the indicators: turns changes of the input method
// and of Caps Lock into HUD requests, and keeps start-up and application switches from producing
// stray ones. Its status menu opens the settings, help and about windows and quits.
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

    // Builds the status menu, subscribes to the input method and Caps Lock and, unless the sources
    // announce every switch, starts polling the input method at once.
    explicit StatusBarController(const Dependencies& dependencies, QObject* parent = nullptr);
    ~StatusBarController() override;

    // The windows exist after the controller (the settings window reaches back to it); until they
    // are set, the window commands do nothing.
    void setWindowControllers(WindowControllers& windows) { windows_ = &windows; }

    // The status menu as it was built when it last opened.
    MenuModel& statusMenu() { return *statusMenu_; }
    // Called each time the menu is about to open: it shows the state of that moment.
    void menuWillOpen() { rebuildMenu(); }

    void openSettings();
    void openSessionStatus();
    void showHelp();
    void showAbout();
    void quitApp();
    // Stores and saves the Dock-icon setting, applies it, and keeps a visible settings window in front.
    void setShowDockIcon(bool show);

    // Applies the Dock-icon setting, refreshes the input method and arms input-method HUDs 0.5 s later.
    void start();

    bool isReadyToShowInputHUD() const { return isReadyToShowInputHUD_; }
    bool isAwaitingAppActivationHUD() const { return isAwaitingAppActivationHUD_; }
    void setAwaitingAppActivationHUD(bool isAwaiting) override;
    void showAppActivationHUD(const QString& inputMethodName) override;

private:
    void rebuildMenu();
    void applyActivationPolicy();
    void bindIndicators();
    void pollInputMethodUnlessAnnounced();
    void inputMethodDidChange(const QString& name);
    void capsLockDidChange(bool isOn);
    // Subscriptions deliver on a later turn of the main loop, never inside the notifier's call.
    template <typename Handler> void deliverLater(Handler handler);

    Dependencies deps_;
    WindowControllers* windows_ = nullptr;
    std::unique_ptr<MenuModel> statusMenu_;
    std::unique_ptr<RepeatingTimer> inputMethodPoll_;
    bool isReadyToShowInputHUD_ = false;
    bool isAwaitingAppActivationHUD_ = false;
};
