#pragma once

class SettingsManager;
class StatusBarController;
class UserDefaults;

// The last step of start-up: opens the settings window on the very first launch, and on every launch
// while the settings ask for it. Marks the first presentation in the preferences.
void presentInitialSettings(UserDefaults& userDefaults, const SettingsManager& settingsManager,
                            StatusBarController& statusBarController);
