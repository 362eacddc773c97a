/*
 * Builds the menu bar as a tree of MenuModel objects. Tavrin's own commands call the status bar
 * controller directly, while the standard ones all pass through a single callback that receives a
 * StandardCommand. Standard titles stay in English because the application delegate later looks
 * them up as translation keys. The caller owns the bar, and its items share ownership of the
 * submenus.
 */
#include "shell/MainMenu.h"

#include "platform/Localized.h"
#include "shell/MenuModel.h"
#include "shell/StatusBarController.h"

#include <initializer_list>

namespace {
// One row of a standard menu. A null title marks a separator, and an empty shortcut means the
// command has none.
struct StandardItem {
    const char* title; // English: a key of the delegate's main-menu translations
    StandardCommand command;
    const char* shortcut;
};

using Perform = std::function<void(StandardCommand)>;

std::shared_ptr<MenuModel> standardMenu(const char* title, std::initializer_list<StandardItem> items,
                                        const Perform& perform) {
    auto menu = std::make_shared<MenuModel>(QString::fromUtf8(title));
    for (const StandardItem& item : items) {
        // Tested before the title is converted, since a separator row has none; its command and
        // shortcut are ignored.
        if (!item.title) {
            menu->addItem(MenuModel::Item::separator());
            continue;
        }
        // Copied out because the action outlives the initializer list that item refers to. Each
        // action also holds its own copy of perform.
        const StandardCommand command = item.command;
        menu->addItem(MenuModel::Item::command(
            QString::fromUtf8(item.title), [perform, command] { perform(command); },
            QString::fromLatin1(item.shortcut)));
    }
    return menu;
}

// The item takes its text from the submenu's title. Later translation changes only this item's
// text; the submenu's own title() stays English.
MenuModel::Item submenuItem(const std::shared_ptr<MenuModel>& menu) {
    return MenuModel::Item::menu(menu->title(), menu);
}

// StandardCommand::close merely fills the field here: standardMenu moves on at the null title and
// never performs it.
constexpr StandardItem separator{nullptr, StandardCommand::close, ""};
} // namespace

// The actions capture the controller by reference, so it must outlive the menu bar. The callback
// is copied into the standard items and need not be kept by the caller.
std::unique_ptr<MenuModel> makeMainMenu(StatusBarController& commands,
                                        std::function<void(StandardCommand)> perform) {
    auto application = std::make_shared<MenuModel>(QStringLiteral("Tavrin"));
    application->addItem(MenuModel::Item::command(localized(QT_TRANSLATE_NOOP("Tavrin", "关于")),
                                                  [&commands] { commands.showAbout(); }));
    application->addItem(MenuModel::Item::command(
        localized(QT_TRANSLATE_NOOP("Tavrin", "设置...")), [&commands] { commands.openSettings(); },
        QStringLiteral("Ctrl+,")));
    application->addItem(MenuModel::Item::separator());
    // Left as an English key for the delegate to translate, unlike the two entries above, which
    // are localised on the spot.
    application->addItem(MenuModel::Item::command(
        QStringLiteral("Quit Tavrin"), [&commands] { commands.quitApp(); }, QStringLiteral("Ctrl+Q")));

    auto help = std::make_shared<MenuModel>(QStringLiteral("Help"));
    help->addItem(MenuModel::Item::command(localized(QT_TRANSLATE_NOOP("Tavrin", "Tavrin 帮助")),
                                           [&commands] { commands.showHelp(); }));

    auto menuBar = std::make_unique<MenuModel>();
    menuBar->addItem(submenuItem(application));
    menuBar->addItem(
        submenuItem(standardMenu("File", {{"Close", StandardCommand::close, "Ctrl+W"}}, perform)));
    // For example, triggering Copy calls perform(StandardCommand::copy). Titles added here also
    // need an entry in the delegate's translation list, or they stay English.
    menuBar->addItem(submenuItem(standardMenu("Edit",
                                              {{"Undo", StandardCommand::undo, "Ctrl+Z"},
                                               {"Redo", StandardCommand::redo, "Ctrl+Shift+Z"},
                                               separator,
                                               {"Cut", StandardCommand::cut, "Ctrl+X"},
                                               {"Copy", StandardCommand::copy, "Ctrl+C"},
                                               {"Paste", StandardCommand::paste, "Ctrl+V"},
                                               {"Delete", StandardCommand::deleteSelection, ""},
                                               {"Select All", StandardCommand::selectAll, "Ctrl+A"}},
                                              perform)));
    menuBar->addItem(submenuItem(
        standardMenu("View", {{"Enter Full Screen", StandardCommand::enterFullScreen, "F11"}}, perform)));
    menuBar->addItem(submenuItem(standardMenu("Window",
                                              {{"Minimize", StandardCommand::minimize, "Ctrl+M"},
                                               {"Zoom", StandardCommand::zoom, ""},
                                               separator,
                                               {"Bring All to Front", StandardCommand::bringAllToFront, ""}},
                                              perform)));
    // Appended last so that Help ends the bar, although its model was made before the standard
    // menus.
    menuBar->addItem(submenuItem(help));
    return menuBar;
}
