#include "shell/StatusBarController.h"

#include "indicators/CapsLockMonitor.h"
#include "indicators/HUDPresenter.h"
#include "input_sources/InputMethodManager.h"
#include "platform/Application.h"
#include "platform/MainQueue.h"
#include "settings/SettingsManager.h"

#include <QPointer>

StatusBarController::StatusBarController(const Dependencies& dependencies, QObject* parent)
    : QObject(parent), deps_(dependencies) {
    bindIndicators();
}

StatusBarController::~StatusBarController() = default;

template <typename Handler> void StatusBarController::deliverLater(Handler handler) {
    deps_.mainQueue.async([controller = QPointer(this), handler = std::move(handler)] {
        if (controller)
            handler(*controller);
    });
}

void StatusBarController::bindIndicators() {
    // The connections end with this controller; the notifiers publish real changes only.
    connect(&deps_.inputMethods, &InputMethodManager::currentInputMethodChanged, this, [this](const QString& name) {
        deliverLater([name](StatusBarController& controller) { controller.inputMethodDidChange(name); });
    });
    inputMethodPoll_ = deps_.mainQueue.every(inputMethodPollInterval,
                                             [this] { deps_.inputMethods.updateCurrentInputMethod(); });
    connect(&deps_.capsLockMonitor, &CapsLockMonitor::isCapsLockOnChanged, this, [this](bool isOn) {
        deliverLater([isOn](StatusBarController& controller) { controller.capsLockDidChange(isOn); });
    });
}

void StatusBarController::inputMethodDidChange(const QString& name) {
    // While an application switch is handled, the engine asks for its own HUD once it has settled.
    if (isReadyToShowInputHUD_ && !isAwaitingAppActivationHUD_ && deps_.settingsManager.settings().showInputHUD)
        deps_.hud.show(HUDKind::inputMethod(name));
}

void StatusBarController::capsLockDidChange(bool isOn) {
    if (deps_.settingsManager.settings().showInputHUD)
        deps_.hud.show(HUDKind::capsLock(isOn));
}

void StatusBarController::setAwaitingAppActivationHUD(bool isAwaiting) {
    isAwaitingAppActivationHUD_ = isAwaiting;
}

void StatusBarController::showAppActivationHUD(const QString& inputMethodName) {
    isAwaitingAppActivationHUD_ = false;
    const AppSettings& settings = deps_.settingsManager.settings();
    if (settings.showInputHUD && settings.showInputHUDOnAppActivation)
        deps_.hud.show(HUDKind::inputMethod(inputMethodName));
}

void StatusBarController::start() {
    deps_.application.setActivationPolicy(deps_.settingsManager.settings().showDockIcon ? ActivationPolicy::regular
                                                                                        : ActivationPolicy::accessory);
    deps_.inputMethods.updateCurrentInputMethod();
    // The input method read at start-up, and any switch in the first half second, show no HUD.
    deps_.mainQueue.after(inputHUDArmingDelay, [controller = QPointer(this)] {
        if (controller)
            controller->isReadyToShowInputHUD_ = true;
    });
}
