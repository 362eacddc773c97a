/*
 * Ties a switch to a stored Boolean. A click writes through the binding, and refresh() reads the
 * value back and corrects the switch; if an "on" was not accepted, the switch returns to off and
 * the callback does not run.
 */
#include "settings_window/SettingsToggleRow.h"

#include "settings/SettingsManager.h"
#include "settings_window/ToggleSwitch.h"

#include <QSignalBlocker>

ValueBinding<bool> settingsFlagBinding(SettingsManager& manager, bool AppSettings::*field) {
    // The manager is captured by reference and must outlive the binding.
    return {[&manager, field] { return manager.settings().*field; },
            [&manager, field](const bool& value) {
                // Changes one field in a copy and hands over the whole set, so the write goes
                // through setSettings().
                AppSettings updated = manager.settings();
                updated.*field = value;
                manager.setSettings(updated);
            }};
}

SettingsToggleRow::SettingsToggleRow(const char* title, ValueBinding<bool> isOn,
                                     std::function<void()> onChange, QWidget* parent)
    : SettingsRow(title, parent), isOn_(std::move(isOn)), onChange_(std::move(onChange)),
      toggle_(new ToggleSwitch(this)), shown_(isOn_.get()) {
    toggle_->setChecked(shown_);
    addTrailing(toggle_);
    connect(toggle_, &ToggleSwitch::clicked, this, [this](bool checked) {
        isOn_.set(checked);
        refresh();
    });
}

void SettingsToggleRow::refresh() {
    const bool value = isOn_.get();
    {
        // Also undoes the switch's own flip when the store kept the old value.
        const QSignalBlocker blocker(toggle_);
        toggle_->setChecked(value);
    }
    if (value == shown_)
        return;
    // Updated first, so isOn() is already right inside the callback.
    shown_ = value;
    if (onChange_)
        onChange_();
}
