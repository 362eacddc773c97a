/*
 * Stores menu items in order and announces edits by index. The factories fill only the fields
 * their kind of item needs and leave the rest at their defaults, which trigger relies on to tell
 * what can run.
 */
#include "shell/MenuModel.h"

MenuModel::Item MenuModel::Item::command(QString title, std::function<void()> action, QString shortcut) {
    Item item;
    item.title = std::move(title);
    item.shortcut = std::move(shortcut);
    item.action = std::move(action);
    return item;
}

MenuModel::Item MenuModel::Item::menu(QString title, std::shared_ptr<MenuModel> submenu) {
    Item item;
    item.title = std::move(title);
    item.submenu = std::move(submenu);
    return item;
}

MenuModel::Item MenuModel::Item::separator() {
    Item item;
    item.isSeparator = true;
    return item;
}

MenuModel::MenuModel(QString title, QObject* parent) : QObject(parent), title_(std::move(title)) {}

void MenuModel::addItem(Item item) {
    items_.append(std::move(item));
    // Sent after the append, so a listener can already read the item; the first one is reported as
    // index 0.
    Q_EMIT itemAdded(items_.size() - 1);
}

void MenuModel::setItemTitle(qsizetype index, const QString& title) {
    // Equal text sends no signal, so repeated translation passes do not make views redraw.
    if (index < 0 || index >= items_.size() || items_.at(index).title == title)
        return;
    items_[index].title = title;
    Q_EMIT itemChanged(index);
}

void MenuModel::trigger(qsizetype index) const {
    if (index < 0 || index >= items_.size())
        return;
    const Item& item = items_.at(index);
    // Submenu titles and separators have no action and fall through here.
    if (item.isEnabled && !item.isSeparator && item.action)
        item.action();
}
