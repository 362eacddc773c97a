#include "shell/FirstRunSettings.h"

#include "platform/UserDefaults.h"
#include "settings/SettingsManager.h"
#include "shell/StatusBarController.h"

namespace {
const QString hasPresentedInitialSettingsKey = QStringLiteral("hasPresentedInitialSettings");
}

void presentInitialSettings(UserDefaults& userDefaults, const SettingsManager& settingsManager,
                            StatusBarController& statusBarController) {
    if (userDefaults.boolForKey(hasPresentedInitialSettingsKey) &&
        !settingsManager.settings().showSettingsOnLaunch)
        return;
    statusBarController.openSettings();
    userDefaults.setBool(hasPresentedInitialSettingsKey, true);
}
