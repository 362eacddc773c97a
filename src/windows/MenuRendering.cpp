/*
 * Fills a QMenu from a MenuModel, calling itself for submenus, and ties each plain item back to
 * the model by its index. Every item yields exactly one action, in order; MainMenuActions pairs
 * actions with items on that basis.
 */
#include "windows/MenuRendering.h"

#include "shell/MenuModel.h"

#include <QKeySequence>
#include <QMenu>
#include <QPointer>

void renderMenu(const MenuModel& model, QMenu& menu) {
    menu.clear();
    const QList<MenuModel::Item>& items = model.items();
    for (qsizetype index = 0; index < items.size(); ++index) {
        const MenuModel::Item& item = items[index];
        if (item.isSeparator) {
            menu.addSeparator();
            continue;
        }
        if (item.submenu) {
            QMenu* submenu = menu.addMenu(item.title);
            submenu->setEnabled(item.isEnabled);
            renderMenu(*item.submenu, *submenu);
            continue;
        }
        QAction* action = menu.addAction(item.title);
        action->setEnabled(item.isEnabled);
        if (!item.shortcut.isEmpty())
            action->setShortcut(QKeySequence::fromString(item.shortcut, QKeySequence::PortableText));
        // The menu may outlast its model, so a click checks this guarded pointer first. The
        // captured index fits only the order at rendering: after items are added, removed or
        // moved, the menu must be rendered again.
        const QPointer<const MenuModel> source(&model);
        QObject::connect(action, &QAction::triggered, action, [source, index] {
            if (source)
                source->trigger(index);
        });
    }
}
