#pragma once

#include "settings/SettingsManager.h"
#include "settings_window/ValueBinding.h"

// A switch of the settings: writing assigns the field on the manager, which tells its observers; the
// caller decides what to save.
inline ValueBinding<bool> settingsFlagBinding(SettingsManager& manager, bool AppSettings::*field) {
    return {[&manager, field] { return manager.settings().*field; },
            [&manager, field](const bool& value) {
                AppSettings updated = manager.settings();
                updated.*field = value;
                manager.setSettings(updated);
            }};
}
