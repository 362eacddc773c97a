/*
 * Renders MenuModel objects into QMenus and compares them through describe(), which gives one line
 * per action, such as "设置 [Ctrl+,]". The first test calls renderMenu() itself; the others go
 * through TrayIcon and emit aboutToShow by hand, the signal Qt sends before a menu opens, so no
 * popup is needed. TrayIcon asks its callback for the model at each such signal.
 */
#include "shell/MenuModel.h"
#include "windows/MenuRendering.h"
#include "windows/TrayIcon.h"

#include "views/MenuDescription.h"

#include <QAction>
#include <QMenu>
#include <QTest>

class TrayMenuTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rendersTitlesShortcutsStatesSeparatorsAndSubmenus() {
        MenuModel model;
        int settingsOpened = 0;
        int helpOpened = 0;
        MenuModel::Item status = MenuModel::Item::command(QStringLiteral("输入法: Pinyin"), {});
        status.isEnabled = false;
        model.addItem(status);
        model.addItem(MenuModel::Item::separator());
        model.addItem(MenuModel::Item::command(
            QStringLiteral("设置"), [&] { ++settingsOpened; }, QStringLiteral("Ctrl+,")));
        auto help = std::make_shared<MenuModel>(QStringLiteral("Help"));
        help->addItem(MenuModel::Item::command(QStringLiteral("Tavrin 帮助"), [&] { ++helpOpened; }));
        // A submenu entry has a title of its own beside the model it shares, and this title is the
        // one the parent menu shows.
        MenuModel::Item helpMenu;
        helpMenu.title = QStringLiteral("Help");
        helpMenu.submenu = help;
        model.addItem(helpMenu);
        model.addItem(MenuModel::Item::command(QStringLiteral("退出"), {}, QStringLiteral("Ctrl+Q")));

        QMenu menu;
        renderMenu(model, menu);
        QCOMPARE(describe(menu), (QStringList{"输入法: Pinyin (disabled)", "---", "设置 [Ctrl+,]", "Help >",
                                              "退出 [Ctrl+Q]"}));
        QCOMPARE(describe(*menu.actions()[3]->menu()), QStringList{"Tavrin 帮助"});

        // Separators count as actions, so the indices are 0 status, 1 separator, 2 settings, 3
        // help, 4 quit.
        menu.actions()[2]->trigger();
        menu.actions()[3]->menu()->actions()[0]->trigger();
        QCOMPARE(settingsOpened, 1);
        QCOMPARE(helpOpened, 1);

        renderMenu(model, menu); // a second rendering replaces, never appends
        QCOMPARE(menu.actions().size(), 5);
    }

    void trayMenuIsRebuiltEachTimeItOpens() {
        MenuModel model;
        model.addItem(MenuModel::Item::command(QStringLiteral("输入法: ABC"), {}));
        int asked = 0;
        TrayIcon tray([&]() -> MenuModel* {
            ++asked;
            return &model;
        });
        QCOMPARE(tray.trayIcon().toolTip(), QStringLiteral("Tavrin"));
        QVERIFY(!tray.trayIcon().icon().isNull());
        QCOMPARE(tray.trayIcon().contextMenu(), &tray.menu());

        Q_EMIT tray.menu().aboutToShow();
        QCOMPARE(describe(tray.menu()), QStringList{"输入法: ABC"});
        model.setItemTitle(0, QStringLiteral("输入法: Pinyin"));
        QCOMPARE(describe(tray.menu()), QStringList{"输入法: ABC"}); // an open menu keeps its contents
        Q_EMIT tray.menu().aboutToShow();
        QCOMPARE(describe(tray.menu()), QStringList{"输入法: Pinyin"});
        // One request for each aboutToShow: neither building the tray icon nor changing a title
        // asks for the model.
        QCOMPARE(asked, 2);
    }

    void missingModelGivesAnEmptyMenu() {
        // The callback may return null, and opening the menu must cope with that.
        TrayIcon tray([]() -> MenuModel* { return nullptr; });
        Q_EMIT tray.menu().aboutToShow();
        QVERIFY(tray.menu().actions().isEmpty());
    }
};

QTEST_MAIN(TrayMenuTest)
#include "tst_TrayMenu.moc"
