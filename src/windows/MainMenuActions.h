#pragma once

#include "shell/MainMenu.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

class MenuModel;
class QAction;
class QMenu;
class QWidget;

// The main menu's commands as actions shared by all of Tavrin's windows. Each command is one QAction
// whatever the number of windows, so its shortcut is registered once and works in every window that
// carries it. Titles follow the model when the delegate translates them. The model's top-level
// items are the menus.
class MainMenuActions : public QObject {
    Q_OBJECT
public:
    enum Presentation { withMenuBar, shortcutsOnly };

    explicit MainMenuActions(const MenuModel& model, QObject* parent = nullptr);
    ~MainMenuActions() override;

    // Gives `window` the commands, above its content as a menu bar or as its shortcuts only. Windows
    // that already have them are left alone.
    void attachTo(QWidget& window, Presentation presentation);
    const std::vector<std::unique_ptr<QMenu>>& menus() const { return menus_; }

    // Carries out a standard command on Tavrin's active window or its focused field; does nothing
    // when neither can.
    static void performStandardCommand(StandardCommand command);

private:
    // Keeps the titles of `menu`, rendered from `model`, in step with it, down through its submenus,
    // and collects its commands.
    void followModel(QMenu& menu, const MenuModel& model);

    std::vector<std::unique_ptr<QMenu>> menus_;
    QList<QAction*> commands_;
    QList<QPointer<QWidget>> attachedWindows_;
};
