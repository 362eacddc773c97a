#include "windows/WindowControllersAdapter.h"

#include "windows/AboutWindowController.h"
#include "windows/HelpWindowController.h"
#include "windows/MainMenuActions.h"
#include "windows/SettingsWindowController.h"

#include <QWidget>

WindowControllersAdapter::WindowControllersAdapter(SettingsWindowController& settings, HelpWindowController& help,
                                                   AboutWindowController& about, MainMenuActions& mainMenu)
    : settings_(settings), help_(help), about_(about), mainMenu_(mainMenu) {}

void WindowControllersAdapter::openSettings() {
    mainMenu_.attachTo(*settings_.ensureWindow(), MainMenuActions::withMenuBar);
    settings_.openWindow();
}

void WindowControllersAdapter::showHelp() {
    mainMenu_.attachTo(*help_.ensureWindow(), MainMenuActions::withMenuBar);
    help_.openWindow();
}

void WindowControllersAdapter::showAbout() {
    mainMenu_.attachTo(*about_.ensureWindow(), MainMenuActions::shortcutsOnly);
    about_.openWindow();
}

bool WindowControllersAdapter::isSettingsWindowVisible() const {
    const QWidget* window = settings_.window();
    return window && window->isVisible();
}

void WindowControllersAdapter::scheduleSettingsRestore() {
    settings_.scheduleRestore();
}
