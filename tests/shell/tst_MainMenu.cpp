/*
 * Builds the main menu with makeMainMenu() on a real status bar controller and fakes, then checks
 * its printed form, what its items trigger and when its titles are translated. Items take one of
 * two ways out: Tavrin's own commands go through the status bar to the windows or the application,
 * while the standard ones call the handler passed to makeMainMenu(), which the fixture records in
 * a list. Titles divide the same way: Tavrin's own are translated while the menu is built, and the
 * standard ones stay English so that AppDelegate can look them up.
 */
#include "fakes/FakeApplication.h"
#include "fakes/FakeCapsLockState.h"
#include "fakes/FakeFolders.h"
#include "fakes/FakeHUDPresenter.h"
#include "fakes/FakeLoginItem.h"
#include "fakes/FakeMainQueue.h"
#include "fakes/FakeTextInputSources.h"
#include "fakes/MarkingTranslator.h"
#include "indicators/CapsLockMonitor.h"
#include "input_sources/InputMethodManager.h"
#include "settings/SettingsManager.h"
#include "shell/AppDelegate.h"
#include "shell/FakeWindowControllers.h"
#include "shell/MainMenu.h"
#include "shell/MenuModel.h"
#include "shell/StatusBarController.h"

#include <QCoreApplication>
#include <QTest>

namespace {
// "Title [shortcut]" per item, "---" for separators, a submenu's items indented under its title.
QStringList describe(const MenuModel& menu, const QString& indent = {}) {
    QStringList lines;
    for (const MenuModel::Item& item : menu.items()) {
        if (item.isSeparator) {
            lines.append(indent + QStringLiteral("---"));
            continue;
        }
        lines.append(indent + item.title +
                     (item.shortcut.isEmpty() ? QString() : " [" + item.shortcut + "]"));
        // Recursion adds two spaces per level, so Close inside File prints as "  Close [Ctrl+W]".
        if (item.submenu)
            lines += describe(*item.submenu, indent + QStringLiteral("  "));
    }
    return lines;
}

// The item reached by following `titles` through the submenus.
std::pair<const MenuModel*, qsizetype> find(const MenuModel& menu, const QStringList& titles) {
    // The first item with a matching title decides; a later one of the same name is not tried if
    // the path fails further down.
    for (qsizetype index = 0; index < menu.items().size(); ++index) {
        const MenuModel::Item& item = menu.items().at(index);
        if (item.title != titles.first())
            continue;
        if (titles.size() == 1)
            return {&menu, index};
        // The submenu is used without a check, so each title before the last must name an item
        // that has one. The list must not be empty either, because first() needs an element.
        return find(*item.submenu, titles.mid(1));
    }
    // A null menu tells the caller that nothing matched; the index means nothing then.
    return {nullptr, -1};
}
} // namespace

// Lets QVariant carry the enum for addColumn and QFETCH. The macro has to stand outside any
// namespace and before the first use of the type.
Q_DECLARE_METATYPE(StandardCommand)

class MainMenuFixture {
public:
    MainMenuFixture() { statusBar.setWindowControllers(windows); }

    void trigger(const QStringList& titles) {
        const auto [menu, index] = find(*mainMenu, titles);
        // A failed QVERIFY2 returns from trigger() alone. The test that called it goes on to its
        // own comparisons, so one wrong path can report more than one failure.
        QVERIFY2(menu, qPrintable(titles.join(" > ")));
        menu->trigger(index);
    }

    FakeMainQueue queue;
    FakeFolders folders;
    FakeLoginItem loginItem;
    FakeTextInputSources sources{queue};
    FakeCapsLockState capsLockState;
    FakeApplication application;
    FakeHUDPresenter hud;
    FakeWindowControllers windows;
    SettingsManager settingsManager{folders, loginItem};
    InputMethodManager inputMethods{sources, queue};
    CapsLockMonitor capsLockMonitor{capsLockState, queue};
    StatusBarController statusBar{{settingsManager, inputMethods, capsLockMonitor, application, queue, hud}};
    // Declared before mainMenu because the menu's handler appends to it; it is then built before
    // the menu and destroyed after it.
    QList<StandardCommand> performed;
    // This initializer runs before the constructor body calls setWindowControllers(), so the menu
    // is built while the status bar has no windows yet. They are needed when an item is triggered,
    // not before.
    std::unique_ptr<MenuModel> mainMenu =
        makeMainMenu(statusBar, [this](StandardCommand command) { performed.append(command); });
};

class MainMenuTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void menusInOrderWithTheirShortcuts() {
        MainMenuFixture f;
        // No translator is installed here, so the titles are the source texts themselves, Chinese
        // for Tavrin's own items and English for the standard ones.
        QCOMPARE(describe(*f.mainMenu), (QStringList{"Tavrin",
                                                     "  关于",
                                                     "  设置... [Ctrl+,]",
                                                     "  ---",
                                                     "  Quit Tavrin [Ctrl+Q]",
                                                     "File",
                                                     "  Close [Ctrl+W]",
                                                     "Edit",
                                                     "  Undo [Ctrl+Z]",
                                                     "  Redo [Ctrl+Shift+Z]",
                                                     "  ---",
                                                     "  Cut [Ctrl+X]",
                                                     "  Copy [Ctrl+C]",
                                                     "  Paste [Ctrl+V]",
                                                     "  Delete",
                                                     "  Select All [Ctrl+A]",
                                                     "View",
                                                     "  Enter Full Screen [F11]",
                                                     "Window",
                                                     "  Minimize [Ctrl+M]",
                                                     "  Zoom",
                                                     "  ---",
                                                     "  Bring All to Front",
                                                     "Help",
                                                     "  Tavrin 帮助"}));
    }

    void tavrinsCommandsRunTheStatusMenusSteps() {
        MainMenuFixture f;
        f.trigger({"Tavrin", "设置..."});
        f.trigger({"Tavrin", "关于"});
        f.trigger({"Help", "Tavrin 帮助"});
        QCOMPARE(f.windows.requests, (QStringList{"settings", "about", "help"}));
        f.trigger({"Tavrin", "Quit Tavrin"});
        QCOMPARE(f.application.terminations, 1);
        // Tavrin's items, Quit included, must not reach the standard-command handler as well.
        QVERIFY(f.performed.isEmpty());
    }

    void standardItemsAskTheViewsForTheirCommand_data() {
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<StandardCommand>("command");
        QTest::newRow("close") << QStringList{"File", "Close"} << StandardCommand::close;
        QTest::newRow("undo") << QStringList{"Edit", "Undo"} << StandardCommand::undo;
        QTest::newRow("redo") << QStringList{"Edit", "Redo"} << StandardCommand::redo;
        QTest::newRow("cut") << QStringList{"Edit", "Cut"} << StandardCommand::cut;
        QTest::newRow("copy") << QStringList{"Edit", "Copy"} << StandardCommand::copy;
        QTest::newRow("paste") << QStringList{"Edit", "Paste"} << StandardCommand::paste;
        // The command has a longer name than its title because delete is a C++ keyword.
        QTest::newRow("delete") << QStringList{"Edit", "Delete"} << StandardCommand::deleteSelection;
        QTest::newRow("select all") << QStringList{"Edit", "Select All"} << StandardCommand::selectAll;
        QTest::newRow("full screen") << QStringList{"View", "Enter Full Screen"}
                                     << StandardCommand::enterFullScreen;
        QTest::newRow("minimize") << QStringList{"Window", "Minimize"} << StandardCommand::minimize;
        QTest::newRow("zoom") << QStringList{"Window", "Zoom"} << StandardCommand::zoom;
        QTest::newRow("to front") << QStringList{"Window", "Bring All to Front"}
                                  << StandardCommand::bringAllToFront;
    }
    void standardItemsAskTheViewsForTheirCommand() {
        QFETCH(QStringList, path);
        QFETCH(StandardCommand, command);
        MainMenuFixture f;
        f.trigger(path);
        // Comparing the whole list shows that the handler ran once with the right command and
        // nothing else.
        QCOMPARE(f.performed, QList<StandardCommand>{command});
        QVERIFY(f.windows.requests.isEmpty());
    }

    void everyStandardTitleIsOneTheDelegateTranslates() {
        MainMenuFixture f;
        QStringList keys;
        for (const auto& [english, translated] : AppDelegate::mainMenuTitleTranslations())
            keys.append(english);
        // Titles the delegate's table need not hold: the application's name, the three translated
        // while building, and the "---" that describe() prints for a separator.
        const QStringList own = {"Tavrin", "关于", "设置...", "Tavrin 帮助", "---"};
        for (QString line : describe(*f.mainMenu)) {
            // Brings a printed line back to its bare title by dropping the indent and all from "
            // [" on: "  Close [Ctrl+W]" becomes "Close".
            line = line.trimmed().section(QStringLiteral(" ["), 0, 0);
            QVERIFY2(own.contains(line) || keys.contains(line), qPrintable(line));
        }
    }

    void ownTitlesAreLocalizedAtOnceStandardOnesAreKeysForTheDelegate() {
        MarkingTranslator translator;
        QCoreApplication::installTranslator(&translator);
        // The translator is installed just while the fixture is built and removed before the
        // titles are read, so a marked title can only have been translated during building.
        MainMenuFixture f;
        QCoreApplication::removeTranslator(&translator);
        const auto m = &MarkingTranslator::marked;
        const QStringList lines = describe(*f.mainMenu);
        QVERIFY(lines.contains("  " + m("关于")));
        QVERIFY(lines.contains("  " + m("设置...") + " [Ctrl+,]"));
        QVERIFY(lines.contains("  " + m("Tavrin 帮助")));
        // This matches a whole line, so a marked "Edit" would fail. Standard titles must stay
        // plain because the delegate finds them by their English text.
        QVERIFY(lines.contains("Edit"));
        QVERIFY(lines.contains("  Quit Tavrin [Ctrl+Q]"));
    }
};

QTEST_GUILESS_MAIN(MainMenuTest)
#include "tst_MainMenu.moc"
