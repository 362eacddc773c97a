#pragma once

#include "platform/InstalledApplicationCatalog.h"
#include "settings_window/ApplicationChooserDialog.h"

#include <functional>
#include <optional>

class CapsLockMonitor;
class InputMethodManager;
class MainQueue;
class QWidget;
class SettingsManager;
class ShellExtension;
class UserDefaults;

// What the settings panes read and change, handed down from the settings window's controller. The
// taskbar icon is reached through a function so the panes need not know the shell.
struct SettingsPaneContext {
    SettingsManager& settingsManager;
    InputMethodManager& inputMethodManager;
    CapsLockMonitor& capsLockMonitor;
    UserDefaults& userDefaults;
    MainQueue& mainQueue;
    std::function<void(bool show)> setShowDockIcon;
    // What the app chooser offers, and where the rules' names and icons come from.
    InstalledApplicationCatalog& installedApplications;
    // Lets the user pick one of the listed applications; none when cancelled.
    std::function<std::optional<InstalledApplication>(const QList<InstalledApplication>&, QWidget* parent)>
        chooseApplication = &ApplicationChooserDialog::choose;
    // The session Tavrin runs in, as the status pane names it ("KDE Plasma (Wayland)"); empty: no row.
    QString sessionName{};
    // Tavrin's extension of the desktop shell, where Tavrin follows the desktop through one; none: no row.
    ShellExtension* shellExtension = nullptr;
    // What the session keeps Tavrin from, shown under its name: a text marked QT_TRANSLATE_NOOP; null: none.
    const char* sessionLimitation = nullptr;
};
