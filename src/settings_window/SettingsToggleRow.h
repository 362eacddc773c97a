#pragma once

#include "settings/AppSettings.h"
#include "settings_window/SettingsRow.h"

#include <functional>

class SettingsManager;
class ToggleSwitch;

// A switch of the settings: writing assigns the field on the manager, which tells its observers; the
// caller decides what to save.
ValueBinding<bool> settingsFlagBinding(SettingsManager& manager, bool AppSettings::*field);

// A titled switch bound to a stored Boolean. `onChange` runs whenever the bound value changes, whether
// the user flipped the switch or the value was rewritten elsewhere and refresh() noticed it.
class SettingsToggleRow : public SettingsRow {
    Q_OBJECT
public:
    SettingsToggleRow(const char* title, ValueBinding<bool> isOn, std::function<void()> onChange = {},
                      QWidget* parent = nullptr);

    bool isOn() const { return shown_; }
    ToggleSwitch& toggle() { return *toggle_; }

public Q_SLOTS:
    // Re-reads the bound value; connect it to the signal of the value's owner.
    void refresh();

private:
    ValueBinding<bool> isOn_;
    std::function<void()> onChange_;
    ToggleSwitch* toggle_;
    bool shown_;
};
