/*
 * Turns the menu model into menus and carries out standard commands on Tavrin's windows. The
 * constructor renders each top-level item into a QMenu, then followModel walks model and actions
 * side by side to keep titles in step and gather the commands. attachTo gives a window either a
 * menu bar over the shared menus or just the gathered actions. performStandardCommand needs no
 * instance: it looks up the focused field or active window at the moment of the call.
 */
#include "windows/MainMenuActions.h"

#include "shell/MenuModel.h"
#include "windows/MenuRendering.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <QWidget>

namespace {
// The slot of the text fields (QLineEdit, QTextEdit, ...) that carries out an editing command.
const char* editingSlot(StandardCommand command) {
    // The signatures are spelled as indexOfSlot expects them. A null result tells
    // performStandardCommand that this is no editing command, so it turns to the window commands.
    switch (command) {
    case StandardCommand::undo:
        return "undo()";
    case StandardCommand::redo:
        return "redo()";
    case StandardCommand::cut:
        return "cut()";
    case StandardCommand::copy:
        return "copy()";
    case StandardCommand::paste:
        return "paste()";
    case StandardCommand::selectAll:
        return "selectAll()";
    default:
        return nullptr;
    }
}

void invokeEditingSlot(const char* signature) {
    QWidget* field = QApplication::focusWidget();
    if (!field)
        return;
    // Looked up by name at run time, so it works for any focused widget that has such a slot,
    // whatever its class; for one without it nothing happens.
    const int index = field->metaObject()->indexOfSlot(signature);
    if (index >= 0)
        field->metaObject()->method(index).invoke(field);
}

// Text fields have no slot for deleting the selection; they do it for the Delete key.
void deleteSelectionInFocusedField() {
    if (QWidget* field = QApplication::focusWidget()) {
        // sendEvent delivers the event before it returns, so the event can live on the stack.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QCoreApplication::sendEvent(field, &press);
    }
}

void performWindowCommand(StandardCommand command, QWidget& window) {
    switch (command) {
    case StandardCommand::close:
        window.close();
        break;
    case StandardCommand::enterFullScreen:
        window.isFullScreen() ? window.showNormal() : window.showFullScreen();
        break;
    case StandardCommand::minimize:
        window.showMinimized();
        break;
    case StandardCommand::zoom:
        // A window of fixed size has nothing to zoom to.
        if (window.minimumSize() != window.maximumSize())
            window.isMaximized() ? window.showNormal() : window.showMaximized();
        break;
    default:
        break;
    }
}

void bringAllToFront() {
    QWidget* active = QApplication::activeWindow();
    // The top-level widgets can include menus, popups and tooltips, hence the test for a plain
    // window. Hidden and minimised windows are left as they are.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget != active && widget->windowType() == Qt::Window && widget->isVisible() &&
            !widget->isMinimized())
            widget->raise();
    // The active one last, so it stays on top.
    if (active)
        active->raise();
}
} // namespace

MainMenuActions::MainMenuActions(const MenuModel& model, QObject* parent) : QObject(parent) {
    for (const MenuModel::Item& item : model.items()) {
        // An item without a submenu still gets an empty menu, so that positions in menus_ match
        // the model's indexes, which the title update below relies on.
        auto menu = std::make_unique<QMenu>(item.title);
        if (item.submenu) {
            renderMenu(*item.submenu, *menu);
            followModel(*menu, *item.submenu);
        }
        menus_.push_back(std::move(menu));
    }
    // The captured model is also the sender, so the connection ends with it and the reference is
    // not used afterwards.
    connect(&model, &MenuModel::itemChanged, this, [this, &model](qsizetype index) {
        menus_.at(std::size_t(index))->setTitle(model.items().at(index).title);
    });
}

MainMenuActions::~MainMenuActions() = default;

void MainMenuActions::followModel(QMenu& menu, const MenuModel& model) {
    const QList<QAction*> actions = menu.actions(); // one per item, as renderMenu made them
    // Separators have actions too, so the indexes agree: for copy, separator, paste, the actions 0
    // and 2 go into commands_. A submenu contributes its own commands through the recursion, not
    // its title.
    for (qsizetype index = 0; index < model.items().size(); ++index) {
        const MenuModel::Item& item = model.items().at(index);
        if (item.submenu)
            followModel(*actions.at(index)->menu(), *item.submenu);
        else if (!item.isSeparator)
            commands_.append(actions.at(index));
    }
    // An index from itemChanged counts within one model, so each menu level has its own
    // connection. With the menu as context, the connection ends along with the menu that holds the
    // captured actions.
    connect(&model, &MenuModel::itemChanged, &menu, [actions, &model](qsizetype index) {
        actions.at(index)->setText(model.items().at(index).title);
    });
}

void MainMenuActions::attachTo(QWidget& window, Presentation presentation) {
    if (attachedWindows_.contains(&window))
        return;
    // A destroyed window leaves a null pointer behind. Dropping these keeps the list short, and a
    // new window at the same address is not mistaken for the old one.
    attachedWindows_.removeAll(nullptr);
    attachedWindows_.append(&window);
    // The layout is what holds the menu bar above the content, so a window without one gets the
    // shortcuts only, even when a bar was asked for.
    if (presentation == withMenuBar && window.layout()) {
        auto* bar = new QMenuBar(&window);
        for (const std::unique_ptr<QMenu>& menu : menus_)
            bar->addMenu(menu.get());
        window.layout()->setMenuBar(bar);
    } else {
        window.addActions(commands_);
    }
}

void MainMenuActions::performStandardCommand(StandardCommand command) {
    // Commands with handling of their own come first, then those for the focused field. What
    // remains goes to the active window, where performWindowCommand ignores commands it does not
    // know.
    if (command == StandardCommand::bringAllToFront) {
        bringAllToFront();
    } else if (command == StandardCommand::deleteSelection) {
        deleteSelectionInFocusedField();
    } else if (const char* slot = editingSlot(command)) {
        invokeEditingSlot(slot);
    } else if (QWidget* window = QApplication::activeWindow()) {
        performWindowCommand(command, *window);
    }
}
