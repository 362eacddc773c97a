#pragma once

#include "shell/WindowControllers.h"

class AboutWindowController;
class HelpWindowController;
class MainMenuActions;
class QWidget;
class SettingsWindowController;

// The shell's view of the settings, help and about windows, over their controllers. Each window gets
// the main menu's commands when it is first opened: the resizable settings and help windows as a menu
// bar, the fixed-size about window as shortcuts only.
class WindowControllersAdapter : public WindowControllers {
public:
    WindowControllersAdapter(SettingsWindowController& settings, HelpWindowController& help,
                             AboutWindowController& about, MainMenuActions& mainMenu);

    void openSettings() override;
    void openSessionStatus() override;
    void showHelp() override;
    void showAbout() override;
    bool isSettingsWindowVisible() const override;
    void scheduleSettingsRestore() override;

private:
    SettingsWindowController& settings_;
    HelpWindowController& help_;
    AboutWindowController& about_;
    MainMenuActions& mainMenu_;
};
