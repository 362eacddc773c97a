/*
 * Builds the application's windows, tray and menus over fake services and drives them through menu
 * actions, key presses and direct calls. The fixture links a status bar controller to the window
 * controllers through an adapter. Results are read from the real widgets and from counters:
 * restore requests on the settings controller, activations and terminations on the fake
 * application. Tests advance the fake queue by hand to let delayed work run.
 */
#include "indicators/CapsLockMonitor.h"
#include "shell/MainMenu.h"
#include "shell/MenuModel.h"
#include "shell/StatusBarController.h"
#include "windows/AboutWindowController.h"
#include "windows/HelpWindowController.h"
#include "windows/MainMenuActions.h"
#include "windows/SettingsWindowController.h"
#include "windows/TrayIcon.h"
#include "windows/WindowControllersAdapter.h"

#include "fakes/FakeApplication.h"
#include "fakes/FakeHUDPresenter.h"
#include "views/MenuDescription.h"
#include "views/PaneTestServices.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <QVBoxLayout>

namespace {
enum class WindowKind { settings, help, about };

// Matches the whole text, so "设置" does not find "设置...". The result is null when nothing matches,
// so callers that trigger it directly must pass a title that exists.
QAction* actionTitled(const QList<QAction*>& actions, const QString& text) {
    for (QAction* action : actions)
        if (action->text() == text)
            return action;
    return nullptr;
}

QStringList menuTitles(const QMenuBar& bar) {
    QStringList titles;
    for (const QAction* action : bar.actions())
        titles.append(action->text());
    return titles;
}
} // namespace
// Lets the enum travel through a test data column. The macro specializes a Qt template, so it has
// to stand outside the namespace.
Q_DECLARE_METATYPE(WindowKind)

// The running program's windows, tray and menus over fake services, wired as the program wires them.
class ShellWindows {
public:
    // Runs once all members exist. The adapter depends on the menu actions, these on the menu, and
    // the menu on the status bar controller, so the link back to the adapter can only be made
    // here.
    ShellWindows() { statusBar.setWindowControllers(windows); }

    // Opens the window as a side effect. For settings each call therefore also counts as a restore
    // request, and tests that compare the counter read it afterwards.
    QWidget* window(WindowKind kind) {
        switch (kind) {
        case WindowKind::settings:
            windows.openSettings();
            return settings.window();
        case WindowKind::help:
            windows.showHelp();
            return help.window();
        case WindowKind::about:
            windows.showAbout();
            return about.window();
        }
        return nullptr;
    }

    // Members are built in this order and destroyed in reverse, so each must stay below those it
    // is given. The trailing 0 makes the first layout the current one.
    PaneTestServices services{
        {FakeTextInputSources::layout("U.S.", "xkb:us"), FakeTextInputSources::layout("German", "xkb:de")},
        0};
    FakeApplication application;
    FakeHUDPresenter hud;
    StatusBarController statusBar{{services.settingsManager, services.inputMethodManager,
                                   services.capsLockMonitor, application, services.queue, hud}};
    SettingsWindowController settings{services.queue, application, services.context()};
    HelpWindowController help{application};
    AboutWindowController about{application};
    std::unique_ptr<MenuModel> mainMenu = makeMainMenu(statusBar, &MainMenuActions::performStandardCommand);
    MainMenuActions mainMenuActions{*mainMenu};
    WindowControllersAdapter windows{settings, help, about, mainMenuActions};
    // Updates the status menu before handing it over, which keeps a newly opened tray menu
    // current. The lambda holds this, so the fixture must stay at the address where it was built.
    TrayIcon tray{[this] {
        statusBar.menuWillOpen();
        return &statusBar.statusMenu();
    }};
};

class ShellWindowsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void trayMenuShowsTheStateOfTheMomentItOpens() {
        ShellWindows s;
        s.services.capsLockState.on = true;
        // The fake state changes silently; refresh makes the monitor read it now instead of at its
        // next poll.
        s.services.capsLockMonitor.refresh();
        s.services.textInputSources->userSelects("xkb:de");
        Q_EMIT s.tray.menu().aboutToShow();
        const QStringList opened = {"输入法: German (disabled)",
                                    "大小写: 开启 (disabled)",
                                    "---",
                                    "设置 [Ctrl+,]",
                                    "---",
                                    "Help",
                                    "关于",
                                    "---",
                                    "退出 [Ctrl+Q]"};
        QCOMPARE(describe(s.tray.menu()), opened);

        // While it stays open it keeps what it showed.
        s.services.textInputSources->userSelects("xkb:us");
        s.services.capsLockState.on = false;
        s.services.capsLockMonitor.refresh();
        QCOMPARE(describe(s.tray.menu()), opened);
        Q_EMIT s.tray.menu().aboutToShow();
        // The layout given as "U.S." is displayed as "ABC", so the menu does not show the source's
        // raw name.
        QCOMPARE(describe(s.tray.menu()).mid(0, 2),
                 (QStringList{"输入法: ABC (disabled)", "大小写: 关闭 (disabled)"}));
    }

    void settingsFromTheTrayTwiceIsOneWindowBroughtToTheFrontEachTime() {
        ShellWindows s;
        Q_EMIT s.tray.menu().aboutToShow();
        actionTitled(s.tray.menu().actions(), "设置")->trigger();
        QWidget* window = s.settings.window();
        QVERIFY(window && window->isVisible());
        QCOMPARE(s.settings.restoreRequestID(), 1);
        // Closing must keep the window object, since the same pointer is compared and used below.
        // Requests go 1, 2, 3 over open, close and open, while activations reach only 2 because
        // the close does not activate.
        window->close();
        Q_EMIT s.tray.menu().aboutToShow();
        actionTitled(s.tray.menu().actions(), "设置")->trigger();
        QCOMPARE(s.settings.window(), window);
        QVERIFY(window->isVisible());
        QCOMPARE(s.settings.restoreRequestID(), 3); // the close made a request too
        QCOMPARE(s.application.activations, 2);
    }

    void helpAndAboutFromTheTrayAndQuit() {
        ShellWindows s;
        Q_EMIT s.tray.menu().aboutToShow();
        actionTitled(s.tray.menu().actions(), "Help")->trigger();
        actionTitled(s.tray.menu().actions(), "关于")->trigger();
        QVERIFY(s.help.window() && s.help.window()->isVisible());
        QVERIFY(s.about.window() && s.about.window()->isVisible());
        actionTitled(s.tray.menu().actions(), "退出")->trigger();
        QCOMPARE(s.application.terminations, 1);
    }

    void dockIconChangeBringsBackOnlyAVisibleSettingsWindow() {
        ShellWindows s;
        s.statusBar.setShowDockIcon(true); // no window yet
        QCOMPARE(s.settings.restoreRequestID(), 0);
        s.statusBar.openSettings();
        s.statusBar.setShowDockIcon(false);
        QCOMPARE(s.settings.restoreRequestID(), 2);
        s.services.queue.advance(1);
        // One activation from opening, plus three that the icon change causes by the end of the
        // advanced second.
        QCOMPARE(s.application.activations, 1 + 3);
        QCOMPARE(s.application.policy, ActivationPolicy::accessory);

        s.settings.window()->close();
        // Taken after the close, because closing raises the counter itself.
        const qint64 afterClose = s.settings.restoreRequestID();
        s.statusBar.setShowDockIcon(true);
        s.services.queue.advance(1);
        QCOMPARE(s.settings.restoreRequestID(), afterClose);
        QVERIFY(!s.settings.window()->isVisible());
        QCOMPARE(s.services.savedSettings().value("showDockIcon").toBool(), true);
    }

    void resizableWindowsCarryTheMenuBarTheAboutWindowItsShortcuts() {
        ShellWindows s;
        const QStringList titles = {"Tavrin", "File", "Edit", "View", "Window", "Help"};
        for (WindowKind kind : {WindowKind::settings, WindowKind::help}) {
            const auto* bar = s.window(kind)->findChild<QMenuBar*>();
            QVERIFY(bar);
            QCOMPARE(menuTitles(*bar), titles);
        }
        QCOMPARE(s.settings.window()->size(), QSize(900, 700));
        QCOMPARE(s.settings.window()->minimumSize(), QSize(900, 700));
        QWidget* about = s.window(WindowKind::about);
        // Without a menu bar the actions hang on the window itself, which keeps their shortcuts
        // working there.
        QCOMPARE(about->findChild<QMenuBar*>(), nullptr);
        QCOMPARE(about->size(), QSize(400, 300));
        QVERIFY(actionTitled(about->actions(), "设置..."));

        // Opening again adds nothing.
        s.window(WindowKind::settings);
        QCOMPARE(s.settings.window()->findChildren<QMenuBar*>().size(), 1);
    }

    void translatedTitlesReachTheMenuBar() {
        ShellWindows s;
        const auto* bar = s.window(WindowKind::settings)->findChild<QMenuBar*>();
        const std::shared_ptr<MenuModel> file = s.mainMenu->items().at(1).submenu;
        // The bar was built before the titles change, so the new text has to reach actions that
        // already exist.
        s.mainMenu->setItemTitle(1, QStringLiteral("文件"));
        file->setItemTitle(0, QStringLiteral("关闭"));
        QCOMPARE(menuTitles(*bar).at(1), QStringLiteral("文件"));
        QCOMPARE(describe(*bar->actions().at(1)->menu()), QStringList{"关闭 [Ctrl+W]"});
    }

    void shortcutsWorkInEveryWindow_data() {
        QTest::addColumn<WindowKind>("kind");
        QTest::newRow("settings") << WindowKind::settings;
        QTest::newRow("help") << WindowKind::help;
        QTest::newRow("about") << WindowKind::about;
    }
    void shortcutsWorkInEveryWindow() {
        QFETCH(WindowKind, kind);
        ShellWindows s;
        // Creates the settings window and hides it again, so in the help and about cases Ctrl+,
        // has to bring it back. In the settings case the next line reopens it, which is why the
        // counter is compared with a value read later.
        s.window(WindowKind::settings)->close();
        QWidget* window = s.window(kind);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        const qint64 before = s.settings.restoreRequestID();
        QTest::keyClick(window, Qt::Key_Comma, Qt::ControlModifier);
        QCOMPARE(s.settings.restoreRequestID(), before + 1);
        QVERIFY(s.settings.window()->isVisible());
        // Ctrl+, brought the settings window forward; the window under test must be active again
        // for its own shortcut to match.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(s.application.terminations, 1);
    }

    void standardCommandsActOnTheActiveWindowAndItsField() {
        ShellWindows s;
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* field = new QLineEdit(QStringLiteral("Pinyin"));
        layout->addWidget(field);
        s.mainMenuActions.attachTo(window, MainMenuActions::withMenuBar);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The editing commands below act on the focused field, so it must hold the focus before
        // they are triggered.
        field->setFocus();
        QCOMPARE(QApplication::focusWidget(), field);
        const QMenuBar* bar = window.findChild<QMenuBar*>();
        // Triggers the action without opening a menu, so the focus stays in the field. Both titles
        // must exist.
        const auto command = [&](const QString& menu, const QString& item) {
            actionTitled(actionTitled(bar->actions(), menu)->menu()->actions(), item)->trigger();
        };

        command("Edit", "Select All");
        QCOMPARE(field->selectedText(), QStringLiteral("Pinyin"));
        // Each step relies on the last: Delete removes what Select All selected, and Undo restores
        // the text that Delete removed.
        command("Edit", "Delete");
        QCOMPARE(field->text(), QString());
        command("Edit", "Undo");
        QCOMPARE(field->text(), QStringLiteral("Pinyin"));
        command("View", "Enter Full Screen");
        QVERIFY(window.isFullScreen());
        // The command toggles, and its title is the same in full screen, so the lookup finds it
        // again.
        command("View", "Enter Full Screen");
        QVERIFY(!window.isFullScreen());
        command("Window", "Zoom");
        QVERIFY(window.isMaximized());
        command("Window", "Minimize");
        QVERIFY(window.isMinimized());
        // A minimized window is not the active one, and Close needs its target active.
        window.showNormal();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        command("File", "Close");
        QVERIFY(!window.isVisible());
    }
};

QTEST_MAIN(ShellWindowsTest)
#include "tst_ShellWindows.moc"
