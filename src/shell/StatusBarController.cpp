/*
 * Turns input method and Caps Lock changes into HUD requests, and serves the tray menu and its
 * window commands. Change signals are passed on through the main queue, and the handlers then
 * check the settings and two flags: one armed shortly after start(), the other held while an
 * application switch is being handled. The input method is polled only while its sources do not
 * announce every switch. The menu is rebuilt from current state rather than updated in place.
 */
#include "shell/StatusBarController.h"

#include "indicators/CapsLockMonitor.h"
#include "indicators/HUDPresenter.h"
#include "input_sources/DisplayName.h"
#include "input_sources/InputMethodManager.h"
#include "platform/Application.h"
#include "platform/Localized.h"
#include "platform/MainQueue.h"
#include "settings/SettingsManager.h"
#include "shell/MenuModel.h"
#include "shell/WindowControllers.h"

#include <QPointer>
#include <utility>

StatusBarController::StatusBarController(const Dependencies& dependencies, QObject* parent)
    : QObject(parent), deps_(dependencies) {
    // Built first so that statusMenu(), which dereferences the pointer, has a model from
    // construction on.
    rebuildMenu();
    bindIndicators();
}

StatusBarController::~StatusBarController() = default;

template <typename Handler> void StatusBarController::deliverLater(Handler handler) {
    // The controller may be destroyed before the queue gets here; the QPointer is then null and
    // the handler is dropped.
    deps_.mainQueue.async([controller = QPointer(this), handler = std::move(handler)] {
        if (controller)
            handler(*controller);
    });
}

void StatusBarController::bindIndicators() {
    // The connections end with this controller; the notifiers publish real changes only.
    // The first reading is the input method found at start-up, however late it comes: no switch.
    connect(&deps_.inputMethods, &InputMethodManager::currentInputMethodChanged, this,
            [this, hadReading = deps_.inputMethods.hasReading()](const QString& name) mutable {
                // exchange returns the old value and stores true. With no reading at start-up, the
                // first signal sees false and is swallowed, and the second passes; with a reading
                // already there, the first one passes.
                if (!std::exchange(hadReading, true))
                    return;
                // The name is captured by value, because the signal's reference need not last
                // until the later turn.
                deliverLater(
                    [name](StatusBarController& controller) { controller.inputMethodDidChange(name); });
            });
    pollInputMethodUnlessAnnounced();
    connect(&deps_.inputMethods, &InputMethodManager::frameworkChanged, this,
            &StatusBarController::pollInputMethodUnlessAnnounced);
    connect(&deps_.capsLockMonitor, &CapsLockMonitor::isCapsLockOnChanged, this, [this](bool isOn) {
        deliverLater([isOn](StatusBarController& controller) { controller.capsLockDidChange(isOn); });
    });
}

// A poll finds nothing that sources announcing every switch have not told; the next framework may not.
void StatusBarController::pollInputMethodUnlessAnnounced() {
    if (deps_.inputMethods.announcesEverySwitch()) {
        inputMethodPoll_.reset();
        return;
    }
    // A running timer is kept, so repeated framework changes do not start a second one.
    if (!inputMethodPoll_)
        inputMethodPoll_ = deps_.mainQueue.every(inputMethodPollInterval,
                                                 [this] { deps_.inputMethods.updateCurrentInputMethod(); });
}

// The flags and the setting are read at delivery, not when the signal was sent, so a change made
// in between counts.
void StatusBarController::inputMethodDidChange(const QString& name) {
    // While an application switch is handled, the engine asks for its own HUD once it has settled.
    if (isReadyToShowInputHUD_ && !isAwaitingAppActivationHUD_ &&
        deps_.settingsManager.settings().showInputHUD)
        deps_.hud.show(HUDKind::inputMethod(name));
}

// Neither the start-up delay nor a pending application switch holds this one back; only the
// setting does.
void StatusBarController::capsLockDidChange(bool isOn) {
    if (deps_.settingsManager.settings().showInputHUD)
        deps_.hud.show(HUDKind::capsLock(isOn));
}

void StatusBarController::setAwaitingAppActivationHUD(bool isAwaiting) {
    isAwaitingAppActivationHUD_ = isAwaiting;
}

void StatusBarController::showAppActivationHUD(const QString& inputMethodName) {
    // Cleared before the settings are checked, so ordinary switches show their HUD again even when
    // the one for activation is turned off.
    isAwaitingAppActivationHUD_ = false;
    const AppSettings& settings = deps_.settingsManager.settings();
    if (settings.showInputHUD && settings.showInputHUDOnAppActivation)
        deps_.hud.show(HUDKind::inputMethod(inputMethodName));
}

void StatusBarController::rebuildMenu() {
    // A fresh model each time: a menu still on screen keeps what it showed when it opened.
    auto menu = std::make_unique<MenuModel>();
    // State rows are disabled and have no action. The value replaces the placeholder after
    // translation, so a translated format must keep "%@": "输入法: %@" with "ABC" gives "输入法: ABC"
    // when the text is left untranslated.
    const auto status = [](const char* format, const QString& value) {
        MenuModel::Item item;
        item.title = localized(format).replace(QStringLiteral("%@"), value);
        item.isEnabled = false;
        return item;
    };
    const auto command = [](const char* title, std::function<void()> action, const QString& shortcut = {}) {
        return MenuModel::Item::command(localized(title), std::move(action), shortcut);
    };
    menu->addItem(status(QT_TRANSLATE_NOOP("Tavrin", "输入法: %@"),
                         shownInputMethodName(deps_.inputMethods.currentInputMethod())));
    menu->addItem(
        status(QT_TRANSLATE_NOOP("Tavrin", "大小写: %@"),
               localized(deps_.capsLockMonitor.isCapsLockOn() ? QT_TRANSLATE_NOOP("Tavrin", "开启")
                                                              : QT_TRANSLATE_NOOP("Tavrin", "关闭"))));
    menu->addItem(MenuModel::Item::separator());
    menu->addItem(command(
        QT_TRANSLATE_NOOP("Tavrin", "设置"), [this] { openSettings(); }, QStringLiteral("Ctrl+,")));
    menu->addItem(MenuModel::Item::separator());
    menu->addItem(command(QT_TRANSLATE_NOOP("Tavrin", "Help"), [this] { showHelp(); }));
    menu->addItem(command(QT_TRANSLATE_NOOP("Tavrin", "关于"), [this] { showAbout(); }));
    menu->addItem(MenuModel::Item::separator());
    menu->addItem(command(
        QT_TRANSLATE_NOOP("Tavrin", "退出"), [this] { quitApp(); }, QStringLiteral("Ctrl+Q")));
    // This destroys the previous model, so a reference obtained earlier from statusMenu() must not
    // be used after a rebuild.
    statusMenu_ = std::move(menu);
}

void StatusBarController::openSettings() {
    if (windows_)
        windows_->openSettings();
}

void StatusBarController::openSessionStatus() {
    if (windows_)
        windows_->openSessionStatus();
}

void StatusBarController::showHelp() {
    if (windows_)
        windows_->showHelp();
}

void StatusBarController::showAbout() {
    if (windows_)
        windows_->showAbout();
}

void StatusBarController::quitApp() {
    deps_.application.terminate();
}

void StatusBarController::setShowDockIcon(bool show) {
    // Read before the policy changes, which may itself affect visibility. It is true only when
    // windows_ is set, so the call at the end needs no further null check.
    const bool wasSettingsWindowVisible = windows_ && windows_->isSettingsWindowVisible();
    // The whole settings value is copied, changed in one field and stored back, which keeps the
    // others. It has to be stored before applyActivationPolicy, which reads the setting from the
    // manager.
    AppSettings settings = deps_.settingsManager.settings();
    settings.showDockIcon = show;
    deps_.settingsManager.setSettings(settings);
    deps_.settingsManager.save();
    applyActivationPolicy();
    // Changing the taskbar presence can push the window behind others; bring it back.
    if (wasSettingsWindowVisible)
        windows_->scheduleSettingsRestore();
}

void StatusBarController::applyActivationPolicy() {
    deps_.application.setActivationPolicy(deps_.settingsManager.settings().showDockIcon
                                              ? ActivationPolicy::regular
                                              : ActivationPolicy::accessory);
}

// Arming comes last and is delayed, so a change signalled by the refresh finds the ready flag
// still false. The QPointer covers a controller destroyed within that half second.
void StatusBarController::start() {
    applyActivationPolicy();
    deps_.inputMethods.updateCurrentInputMethod();
    // The input method read at start-up, and any switch in the first half second, show no HUD.
    deps_.mainQueue.after(inputHUDArmingDelay, [controller = QPointer(this)] {
        if (controller)
            controller->isReadyToShowInputHUD_ = true;
    });
}
