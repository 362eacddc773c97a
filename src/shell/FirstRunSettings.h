#pragma once

class SettingsManager;
class ShellExtension;
class StatusBarController;
class UserDefaults;

// The last step of start-up: opens the settings window on the very first launch, and on every launch
// while the settings ask for it. Where Tavrin follows the desktop through its shell extension and the
// extension does not run, the first time Tavrin finds it so (also when the shell tells it only later)
// it opens the window on the status pane, which says how to enable it; Tavrin enables nothing itself.
// Marks each presentation in the preferences.
void presentInitialSettings(UserDefaults& userDefaults, const SettingsManager& settingsManager,
                            StatusBarController& statusBarController,
                            ShellExtension* shellExtension = nullptr);
