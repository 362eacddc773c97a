#pragma once

#include "settings/AppSettings.h"
#include "settings_window/SettingsPaneContext.h"

#include <QStringList>
#include <QWidget>

class PickerRow;
class QVBoxLayout;
class SettingsToggleRow;

// The "general" section: launch at login, the settings window at start-up, the taskbar icon, and the
// two global input-method policies. Every change is saved when it is made.
class KeyboardGeneralPane : public QWidget {
    Q_OBJECT
public:
    explicit KeyboardGeneralPane(const SettingsPaneContext& context, QWidget* parent = nullptr);

    SettingsToggleRow& launchAtLoginRow() { return *launchAtLoginRow_; }
    SettingsToggleRow& showSettingsOnLaunchRow() { return *showSettingsOnLaunchRow_; }
    SettingsToggleRow& showDockIconRow() { return *showDockIconRow_; }
    PickerRow& startupPicker() { return *startupPicker_; }
    PickerRow& activationPicker() { return *activationPicker_; }

protected:
    // The login item may have been changed outside Tavrin since the pane was last seen.
    void showEvent(QShowEvent* event) override;

private:
    QWidget* makeSwitchesCard();
    QWidget* makePoliciesCard();
    // Builds the two menus anew when the list of input methods differs from the one they show.
    void refreshPolicyPickers();
    void savePolicy(QString AppSettings::*field, const QString& value);

    SettingsPaneContext context_;
    // The menus' selections: read from the settings when the pane is made, not followed afterwards.
    QString selectedStartupIM_;
    QString selectedActivationIM_;
    QStringList shownInputMethods_;
    SettingsToggleRow* launchAtLoginRow_ = nullptr;
    SettingsToggleRow* showSettingsOnLaunchRow_ = nullptr;
    SettingsToggleRow* showDockIconRow_ = nullptr;
    QVBoxLayout* policyRows_ = nullptr;
    PickerRow* startupPicker_ = nullptr;
    PickerRow* activationPicker_ = nullptr;
};
