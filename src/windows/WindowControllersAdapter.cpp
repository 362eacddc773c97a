/*
 * Turns the shell's requests into calls on the window controllers. Requests to open a window share
 * one helper, which gets the window, hands it to the main menu and then shows it. The controllers
 * and the menu are held by reference, so they must outlive the adapter.
 */
#include "windows/WindowControllersAdapter.h"

#include "windows/AboutWindowController.h"
#include "windows/HelpWindowController.h"
#include "windows/MainMenuActions.h"
#include "windows/SettingsWindowController.h"

#include <QWidget>

namespace {
void open(WindowController& controller, MainMenuActions& mainMenu,
          MainMenuActions::Presentation presentation) {
    // ensureWindow comes first because the menu needs an existing window, and attaching before
    // openWindow has the commands in place when it appears. This runs at every opening, not just
    // the first.
    mainMenu.attachTo(*controller.ensureWindow(), presentation);
    controller.openWindow();
}
} // namespace

WindowControllersAdapter::WindowControllersAdapter(SettingsWindowController& settings,
                                                   HelpWindowController& help, AboutWindowController& about,
                                                   MainMenuActions& mainMenu)
    : settings_(settings), help_(help), about_(about), mainMenu_(mainMenu) {}

void WindowControllersAdapter::openSettings() {
    open(settings_, mainMenu_, MainMenuActions::withMenuBar);
}

void WindowControllersAdapter::openSessionStatus() {
    // Chosen before opening, when the window may not exist yet.
    settings_.selectSection(QStringLiteral("status"));
    openSettings();
}

void WindowControllersAdapter::showHelp() {
    open(help_, mainMenu_, MainMenuActions::withMenuBar);
}

void WindowControllersAdapter::showAbout() {
    open(about_, mainMenu_, MainMenuActions::shortcutsOnly);
}

bool WindowControllersAdapter::isSettingsWindowVisible() const {
    const QWidget* window = settings_.window();
    // Null before the first opening, which counts as not visible; asking doesn't create the
    // window.
    return window && window->isVisible();
}

void WindowControllersAdapter::scheduleSettingsRestore() {
    settings_.scheduleRestore();
}
