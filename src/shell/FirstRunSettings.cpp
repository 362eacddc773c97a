/*
 * Chooses which window start-up opens, from two stored flags, the launch setting and the shell
 * extension's state. Help for the extension comes first and replaces the ordinary settings window.
 * While the state is unknown, the ordinary choice is made now and the help is left to a one-shot
 * listener.
 */
#include "shell/FirstRunSettings.h"

#include "platform/ShellExtension.h"
#include "platform/UserDefaults.h"
#include "settings/SettingsManager.h"
#include "shell/StatusBarController.h"

namespace {
const QString hasPresentedInitialSettingsKey = QStringLiteral("hasPresentedInitialSettings");
const QString hasPresentedShellExtensionHelpKey = QStringLiteral("hasPresentedShellExtensionHelp");

bool presentShellExtensionHelp(UserDefaults& userDefaults, StatusBarController& statusBarController,
                               const ShellExtension& shellExtension) {
    const ShellExtension::State state = shellExtension.state();
    // These early returns leave both flags untouched, so an unknown state does not use up the one
    // presentation.
    if (userDefaults.boolForKey(hasPresentedShellExtensionHelpKey) ||
        state == ShellExtension::State::active || state == ShellExtension::State::unknown)
        return false;
    statusBarController.openSessionStatus();
    userDefaults.setBool(hasPresentedShellExtensionHelpKey, true);
    // The status pane counts as the initial presentation too, so the next launch does not open
    // settings merely for being the first.
    userDefaults.setBool(hasPresentedInitialSettingsKey, true);
    return true;
}
} // namespace

void presentInitialSettings(UserDefaults& userDefaults, const SettingsManager& settingsManager,
                            StatusBarController& statusBarController, ShellExtension* shellExtension) {
    if (shellExtension) {
        if (presentShellExtensionHelp(userDefaults, statusBarController, *shellExtension))
            return;
        if (shellExtension->state() == ShellExtension::State::unknown)
            QObject::connect(
                shellExtension, &ShellExtension::stateChanged, &statusBarController,
                [&userDefaults, &statusBarController, shellExtension] {
                    presentShellExtensionHelp(userDefaults, statusBarController, *shellExtension);
                },
                Qt::SingleShotConnection);
    }
    // With the flag set and showSettingsOnLaunch off, nothing opens; with the flag unset, the
    // window opens whatever the setting says.
    if (userDefaults.boolForKey(hasPresentedInitialSettingsKey) &&
        !settingsManager.settings().showSettingsOnLaunch)
        return;
    statusBarController.openSettings();
    userDefaults.setBool(hasPresentedInitialSettingsKey, true);
}
