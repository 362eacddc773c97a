#pragma once

#include "settings_window/ApplicationChooserDialog.h"
#include "settings_window/InstalledApplications.h"

#include <QStringList>
#include <functional>
#include <optional>

class CapsLockMonitor;
class InputMethodManager;
class MainQueue;
class QWidget;
class SettingsManager;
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
    // Where the app chooser looks for desktop entries, in precedence order.
    QStringList applicationFolders;
    // Lets the user pick one of the listed applications; none when cancelled.
    std::function<std::optional<InstalledApplication>(const QList<InstalledApplication>&, QWidget* parent)>
        chooseApplication = &ApplicationChooserDialog::choose;
    // The session Tavrin runs in, as the status pane names it ("KDE Plasma (Wayland)"); empty: no row.
    QString sessionName;
};
