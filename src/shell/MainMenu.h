#pragma once

#include <functional>
#include <memory>

class MenuModel;
class StatusBarController;

// The standard commands of the menu bar that act on the window in front or on its focused field;
// the views layer carries them out.
enum class StandardCommand {
    close,
    undo,
    redo,
    cut,
    copy,
    paste,
    deleteSelection,
    selectAll,
    enterFullScreen,
    minimize,
    zoom,
    bringAllToFront,
};

// The menu bar: Tavrin's about, settings and help commands, which run the status menu's steps, and
// the standard menus under their English titles, which the delegate's localisation translates.
std::unique_ptr<MenuModel> makeMainMenu(StatusBarController& commands,
                                        std::function<void(StandardCommand)> performStandardCommand);
