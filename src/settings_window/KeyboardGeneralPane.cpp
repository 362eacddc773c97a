/*
 * Shows three switches and two input-method pickers and carries their changes into the settings
 * manager. The switches bind to flags in the settings, while the pickers work on
 * selectedStartupIM_ and selectedActivationIM_, copied from the settings at construction, and
 * store a choice through savePolicy. Because the pane holds these selections, they survive when
 * the picker rows are replaced. Both managers are used by reference through context_ and must
 * outlive the pane.
 */
#include "settings_window/KeyboardGeneralPane.h"

#include "input_sources/InputMethodManager.h"
#include "settings/SettingsManager.h"
#include "settings_window/GlassCard.h"
#include "settings_window/KeyboardSettingsSection.h"
#include "settings_window/PickerRow.h"
#include "settings_window/SettingsSection.h"
#include "settings_window/SettingsToggleRow.h"
#include "windows/ViewStyle.h"

#include <QShowEvent>
#include <QVBoxLayout>

KeyboardGeneralPane::KeyboardGeneralPane(const SettingsPaneContext& context, QWidget* parent)
    : QWidget(parent), context_(context),
      selectedStartupIM_(context.settingsManager.settings().startupInputMethod),
      selectedActivationIM_(context.settingsManager.settings().activationInputMethod) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(42);
    layout->addWidget(new SettingsSection(QStringLiteral("slider.horizontal.3"), generalSection().accent,
                                          QT_TRANSLATE_NOOP("Tavrin", "通用设置"), makeSwitchesCard()));
    layout->addWidget(new SettingsSection(QStringLiteral("keyboard.fill"), ViewStyle::systemGreen,
                                          QT_TRANSLATE_NOOP("Tavrin", "输入法行为"), makePoliciesCard()));

    SettingsManager* manager = &context_.settingsManager;
    // The cards have to be built before this point, since makeSwitchesCard is what sets these
    // three pointers.
    for (SettingsToggleRow* row : {launchAtLoginRow_, showSettingsOnLaunchRow_, showDockIconRow_})
        connect(manager, &SettingsManager::settingsChanged, row, &SettingsToggleRow::refresh);
    connect(manager, &SettingsManager::settingsChanged, this, &KeyboardGeneralPane::refreshPolicyPickers);
    connect(&context_.inputMethodManager, &InputMethodManager::currentInputMethodChanged, this,
            &KeyboardGeneralPane::refreshPolicyPickers);
}

QWidget* KeyboardGeneralPane::makeSwitchesCard() {
    // The launch and dock actions read their flag back from the settings instead of receiving it,
    // so the binding must have stored the new value before they run.
    SettingsManager& manager = context_.settingsManager;
    launchAtLoginRow_ = new SettingsToggleRow(
        QT_TRANSLATE_NOOP("Tavrin", "登录时启动"), settingsFlagBinding(manager, &AppSettings::launchAtLogin),
        [&manager] { manager.setLaunchAtLogin(manager.settings().launchAtLogin); });
    showSettingsOnLaunchRow_ = new SettingsToggleRow(
        QT_TRANSLATE_NOOP("Tavrin", "启动后显示设置窗口"),
        settingsFlagBinding(manager, &AppSettings::showSettingsOnLaunch), [&manager] { manager.save(); });
    showDockIconRow_ =
        new SettingsToggleRow(QT_TRANSLATE_NOOP("Tavrin", "显示程序坞图标"),
                              settingsFlagBinding(manager, &AppSettings::showDockIcon), [this, &manager] {
                                  // The context may come without this callback, so it is tested
                                  // before the call.
                                  if (context_.setShowDockIcon)
                                      context_.setShowDockIcon(manager.settings().showDockIcon);
                              });

    return new GlassCard(188, {launchAtLoginRow_, showSettingsOnLaunchRow_, showDockIconRow_});
}

QWidget* KeyboardGeneralPane::makePoliciesCard() {
    auto* rows = new QWidget;
    policyRows_ = new QVBoxLayout(rows);
    policyRows_->setContentsMargins(0, 0, 0, 0);
    policyRows_->setSpacing(18);
    refreshPolicyPickers();
    return new GlassCard(118, rows);
}

void KeyboardGeneralPane::refreshPolicyPickers() {
    const QStringList inputMethods = context_.inputMethodManager.availableInputMethods();
    // Both connected signals can arrive while the list is unchanged, and the rows are then kept. A
    // null startupPicker_ marks the first call, made from makePoliciesCard, which has to build
    // them in any case.
    if (startupPicker_ && inputMethods == shownInputMethods_)
        return;
    shownInputMethods_ = inputMethods;
    const QList<PickerItem> items = policyPickerItems(inputMethods);
    auto* startup = new PickerRow(
        QT_TRANSLATE_NOOP("Tavrin", "应用启动时"),
        {[this] { return selectedStartupIM_; }, [this](const QString& value) { selectedStartupIM_ = value; }},
        items, [this](const QString& value) { savePolicy(&AppSettings::startupInputMethod, value); });
    auto* activation = new PickerRow(
        QT_TRANSLATE_NOOP("Tavrin", "应用激活时"),
        {[this] { return selectedActivationIM_; },
         [this](const QString& value) { selectedActivationIM_ = value; }},
        items, [this](const QString& value) { savePolicy(&AppSettings::activationInputMethod, value); });
    if (startupPicker_) {
        // Replaced, not changed in place: a refresh may come from inside a menu's own signal.
        delete policyRows_->replaceWidget(startupPicker_, startup);
        // replaceWidget hands back the old layout item, which the caller must delete; the old row
        // itself stays alive and is dealt with below.
        delete policyRows_->replaceWidget(activationPicker_, activation);
        for (PickerRow* old : {startupPicker_, activationPicker_}) {
            // deleteLater waits for the event loop, so the old rows are hidden at once to keep
            // them from showing alongside the new ones.
            old->hide();
            old->deleteLater();
        }
    } else {
        policyRows_->addWidget(startup);
        policyRows_->addWidget(activation);
    }
    startupPicker_ = startup;
    activationPicker_ = activation;
}

void KeyboardGeneralPane::savePolicy(QString AppSettings::*field, const QString& value) {
    // Working on a full copy keeps the other settings as they are, while the member pointer
    // selects which policy changes. The save comes after setSettings so that the manager already
    // holds the new value.
    AppSettings updated = context_.settingsManager.settings();
    updated.*field = value;
    context_.settingsManager.setSettings(updated);
    context_.settingsManager.save();
}

void KeyboardGeneralPane::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. The sync runs only when the application itself shows the pane.
    if (!event->spontaneous())
        context_.settingsManager.syncLaunchAtLoginStatus();
}
