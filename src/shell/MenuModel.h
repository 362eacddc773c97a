#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

// A menu as a tree of items. The logic builds and edits it; a view renders it and re-reads an item
// when `itemChanged` says so.
class MenuModel : public QObject {
    Q_OBJECT
public:
    struct Item {
        QString title;
        QString shortcut; // portable key text such as "Ctrl+,"; empty for none
        bool isEnabled = true;
        bool isSeparator = false;
        std::function<void()> action;       // none for separators and submenu titles
        std::shared_ptr<MenuModel> submenu; // none for plain commands

        static Item command(QString title, std::function<void()> action, QString shortcut = {});
        static Item menu(QString title, std::shared_ptr<MenuModel> submenu);
        static Item separator();
    };

    explicit MenuModel(QString title = {}, QObject* parent = nullptr);

    QString title() const { return title_; }
    const QList<Item>& items() const { return items_; }

    void addItem(Item item);
    void setItemTitle(qsizetype index, const QString& title);
    // Runs the item's action when it has one and is enabled.
    void trigger(qsizetype index) const;

Q_SIGNALS:
    void itemAdded(qsizetype index);
    void itemChanged(qsizetype index);

private:
    QString title_;
    QList<Item> items_;
};
