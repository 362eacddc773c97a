/*
 * Drives a status bar controller and real settings, input-method and Caps Lock services over
 * fakes, and checks what comes out: HUD requests, menu lines, window requests and the activation
 * policy. A test changes a fake, lets the fake queue run with advance or runUntilIdle, and
 * compares the results, mostly as lines of text. Time passes only through the queue, so limits
 * such as the half second after start can be met exactly. Settings and windows are in place once
 * the fixture is built; start() is left to the test, since some behaviour must be absent before
 * it.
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
#include "shell/FakeWindowControllers.h"
#include "shell/MenuModel.h"
#include "shell/StatusBarController.h"

#include <QCoreApplication>
#include <QTest>

namespace {
// Keeps the order and any repeats, so a HUD shown twice or too early makes the comparison fail.
QStringList describe(const QList<HUDKind>& requests) {
    QStringList lines;
    for (const HUDKind& kind : requests) {
        // What is not an input method is taken to be Caps Lock; std::get throws if it is neither.
        if (const auto* inputMethod = std::get_if<HUDKind::InputMethod>(&kind.value))
            lines.append(inputMethod->name);
        else
            lines.append(std::get<HUDKind::CapsLock>(kind.value).isOn ? QStringLiteral("caps on")
                                                                      : QStringLiteral("caps off"));
    }
    return lines;
}

// One line per item: title, [shortcut], (disabled); "---" for a separator.
QStringList describe(const MenuModel& menu) {
    QStringList lines;
    for (const MenuModel::Item& item : menu.items()) {
        if (item.isSeparator) {
            lines.append(QStringLiteral("---"));
            continue;
        }
        QString line = item.title;
        if (!item.shortcut.isEmpty())
            line += QStringLiteral(" [%1]").arg(item.shortcut);
        if (!item.isEnabled)
            line += QStringLiteral(" (disabled)");
        lines.append(line);
    }
    return lines;
}

// Separators take an index too: in the menu tested below 设置 is 3, Help 5, 关于 6 and 退出 8. The first
// exact match wins, and -1 means no item has the title.
qsizetype indexOf(const MenuModel& menu, const QString& title) {
    for (qsizetype index = 0; index < menu.items().size(); ++index)
        if (menu.items().at(index).title == title)
            return index;
    return -1;
}

// The bools are told apart by position alone: the first governs all the HUDs, the second only the
// one for an application switch. Fields not set here keep the defaults of AppSettings.
AppSettings settingsWith(bool showInputHUD, bool onActivation, bool showDockIcon = false) {
    AppSettings settings;
    settings.showInputHUD = showInputHUD;
    settings.showInputHUDOnAppActivation = onActivation;
    settings.showDockIcon = showDockIcon;
    return settings;
}
} // namespace

// The status bar's indicator triggering on fakes: ABC is current, German and French are enabled. The
// sources and Caps Lock are polled, or announce their changes.
class StatusBarFixture {
public:
    explicit StatusBarFixture(const AppSettings& initial = settingsWith(true, true), bool announcing = false)
        : sources(queue, announcing), capsLockState(announcing) {
        // Tests pick these by index 0, 1 and 2 or by their ids. The layout called U.S. comes out
        // of the service as ABC, so choosing xkb:us is expected to show ABC.
        sources.sources = {FakeTextInputSources::layout("U.S.", "xkb:us"),
                           FakeTextInputSources::layout("German", "xkb:de"),
                           FakeTextInputSources::layout("French", "xkb:fr")};
        // Setting the index switches the source silently; userSelects switches it and reports the
        // change.
        sources.currentIndex = 0;
        settingsManager.setSettings(initial);
        controller.setWindowControllers(windows);
    }

    QStringList shown() const { return describe(hud.requests); }

    // Members are built in the order they are declared and destroyed in reverse: the queue comes
    // before the sources that take it, the fakes before the services, and the controller last, so
    // it goes while everything it uses still exists.
    FakeMainQueue queue;
    FakeFolders folders;
    FakeLoginItem loginItem;
    FakeTextInputSources sources;
    FakeCapsLockState capsLockState;
    FakeApplication application;
    FakeHUDPresenter hud;
    FakeWindowControllers windows;
    SettingsManager settingsManager{folders, loginItem};
    InputMethodManager inputMethods{sources, queue};
    CapsLockMonitor capsLockMonitor{capsLockState, queue};
    StatusBarController controller{{settingsManager, inputMethods, capsLockMonitor, application, queue, hud}};
};

class StatusBarControllerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void inputMethodHUDsWaitHalfASecondAfterStart() {
        StatusBarFixture f;
        f.controller.start();
        f.queue.advance(0.1);
        f.sources.userSelects("xkb:de");
        f.queue.advance(0.3);
        f.sources.userSelects("xkb:fr");
        // The clock now reaches 0.1 + 0.3 + 0.09 = 0.49 s, just short of the half second; the 0.01
        // below completes it.
        f.queue.advance(0.09);
        QCOMPARE(f.shown(), QStringList{});
        QVERIFY(!f.controller.isReadyToShowInputHUD());
        f.queue.advance(0.01);
        QVERIFY(f.controller.isReadyToShowInputHUD());
        f.sources.userSelects("xkb:us");
        f.queue.runUntilIdle();
        // The switches to German at 0.1 s and French at 0.4 s are dropped, not saved up for the
        // moment the HUD is ready.
        QCOMPARE(f.shown(), QStringList{"ABC"});
    }

    // The input method found at start-up shows no HUD, even when the framework tells it long after the
    // half second; the first switch after it does.
    void aLateFirstReadingShowsNoHUD() {
        StatusBarFixture f;
        f.sources.currentIndex = -1;
        // Together with index -1 this is a framework that has not yet told its current source, so
        // the manager reports the placeholder 未检测.
        f.sources.answered = false;
        f.controller.start();
        f.queue.advance(2);
        QCOMPARE(f.inputMethods.currentInputMethod(), QStringLiteral("未检测"));
        f.sources.currentIndex = 0;
        f.sources.answer();
        f.queue.runUntilIdle();
        QCOMPARE(f.inputMethods.currentInputMethod(), QStringLiteral("ABC"));
        QCOMPARE(f.shown(), QStringList{});
        f.sources.userSelects("xkb:de");
        f.queue.runUntilIdle();
        QCOMPARE(f.shown(), QStringList{"German"});
    }

    void nothingBeforeStart() {
        StatusBarFixture f;
        f.queue.advance(5);
        f.sources.userSelects("xkb:de");
        // Well past the half second, so what holds the HUD back is the missing start().
        f.queue.advance(5);
        QCOMPARE(f.shown(), QStringList{});
    }

    void eachRealChangeShowsOneHUDOnALaterTurn() {
        StatusBarFixture f;
        f.controller.start();
        f.queue.advance(1);
        f.sources.userSelects("xkb:de");
        QCOMPARE(f.shown(), QStringList{}); // delivered on the next turn of the loop
        f.queue.runUntilIdle();
        f.sources.userSelects("xkb:us");
        f.queue.runUntilIdle();
        // A refresh or a poll that finds the same name is no change.
        f.sources.notifyChanged();
        f.queue.advance(1);
        QCOMPARE(f.shown(), (QStringList{"German", "ABC"}));
    }

    void thePollFindsChangesTheSystemDidNotReport() {
        StatusBarFixture f;
        f.controller.start();
        f.queue.advance(1);
        // userSelects would report the switch; the bare index leaves it for the poll, which must
        // come within 0.25 s.
        f.sources.currentIndex = 2;
        f.queue.advance(0.25);
        QCOMPARE(f.shown(), QStringList{"French"});
    }

    // Sources that announce every switch and a Caps Lock that announces its changes leave nothing to
    // poll: no timer runs, and what changes unannounced stays unseen.
    void announcedChangesRunNoTimer() {
        StatusBarFixture f(settingsWith(true, true), true);
        f.controller.start();
        f.queue.advance(1);
        // The half-second wait after start is over too, so anything still pending would be a poll.
        QCOMPARE(f.queue.pendingCount(), std::size_t(0));
        f.sources.currentIndex = 2;
        f.queue.advance(1);
        QCOMPARE(f.shown(), QStringList{});

        f.sources.userSelects("xkb:de");
        f.queue.runUntilIdle();
        f.capsLockState.press();
        f.queue.runUntilIdle();
        QCOMPARE(f.shown(), (QStringList{"German", "caps on"}));
        QCOMPARE(f.queue.pendingCount(), std::size_t(0));
    }

    // The poll follows the framework: one that does not announce every switch is polled, and its
    // successor that does is not.
    void thePollFollowsTheFramework() {
        StatusBarFixture f(settingsWith(true, true), true);
        f.controller.start();
        f.queue.advance(1);
        f.sources.switchFramework(QStringLiteral("fcitx5"), false);
        f.sources.currentIndex = 2;
        f.queue.advance(0.25);
        QCOMPARE(f.shown(), QStringList{"French"});

        f.sources.switchFramework(QStringLiteral("XKB"), true);
        f.queue.runUntilIdle();
        // Caps Lock has announced its changes all along, so an empty queue shows that the input
        // source poll has stopped.
        QCOMPARE(f.queue.pendingCount(), std::size_t(0));
        f.sources.currentIndex = 1;
        f.queue.advance(1);
        QCOMPARE(f.shown(), QStringList{"French"});
    }

    void anApplicationSwitchShowsOneHUD() {
        StatusBarFixture f;
        f.controller.start();
        f.queue.advance(1);
        // While this is set, input method changes show no HUD of their own: the activation HUD
        // will stand for them, and showing it clears the flag.
        f.controller.setAwaitingAppActivationHUD(true);
        f.sources.userSelects("xkb:de"); // the engine's own selection
        f.queue.advance(0.1);
        f.controller.showAppActivationHUD("German");
        QVERIFY(!f.controller.isAwaitingAppActivationHUD());
        f.queue.advance(1);
        QCOMPARE(f.shown(), QStringList{"German"});
    }

    void hudSettings_data() {
        QTest::addColumn<bool>("showInputHUD");
        QTest::addColumn<bool>("onActivation");
        QTest::addColumn<QStringList>("expected");
        // Events: caps lock on at 0.1 s (before arming, while awaiting), German chosen, an activation HUD.
        QTest::newRow("both on") << true << true << QStringList{"caps on", "German", "French"};
        QTest::newRow("activation HUD off") << true << false << QStringList{"caps on", "German"};
        // showInputHUD also covers the Caps Lock HUD; what Caps Lock ignores is the start-up wait
        // and the awaiting flag.
        QTest::newRow("HUD off") << false << true << QStringList{};
    }
    void hudSettings() {
        QFETCH(bool, showInputHUD);
        QFETCH(bool, onActivation);
        QFETCH(QStringList, expected);
        StatusBarFixture f(settingsWith(showInputHUD, onActivation));
        f.controller.start();
        // Caps Lock ignores both gates.
        f.controller.setAwaitingAppActivationHUD(true);
        f.capsLockState.on = true;
        // Only 0.25 s after start, within the half second and with the flag set, the poll must
        // still show caps on.
        f.queue.advance(0.25);
        // Left set, the flag would hold back the German HUD below.
        f.controller.setAwaitingAppActivationHUD(false);
        f.queue.advance(1);
        f.sources.userSelects("xkb:de");
        f.queue.runUntilIdle();
        // The name is shown as passed, although the current source is German, and with no queue
        // turn before the comparison.
        f.controller.showAppActivationHUD("French");
        QCOMPARE(f.shown(), expected);
    }

    void settingsAreReadWhenEachEventArrives() {
        StatusBarFixture f;
        f.controller.start();
        f.queue.advance(1);
        f.sources.userSelects("xkb:de");
        AppSettings off = f.settingsManager.settings();
        off.showInputHUD = false;
        // The switch is still queued at this point, so its delivery must look at the settings
        // afresh instead of using those in force when German was chosen.
        f.settingsManager.setSettings(off);
        f.queue.runUntilIdle();
        QCOMPARE(f.shown(), QStringList{});
    }

    void dockIconSetting_data() {
        QTest::addColumn<bool>("showDockIcon");
        QTest::addColumn<ActivationPolicy>("policy");
        QTest::newRow("with Dock icon") << true << ActivationPolicy::regular;
        QTest::newRow("tray only") << false << ActivationPolicy::accessory;
    }
    void dockIconSetting() {
        QFETCH(bool, showDockIcon);
        QFETCH(ActivationPolicy, policy);
        StatusBarFixture f(settingsWith(true, false, showDockIcon));
        // Building the controller must leave the policy alone; start() is what applies the saved
        // setting.
        QCOMPARE(f.application.policy, std::nullopt);
        f.controller.start();
        QCOMPARE(f.application.policy, policy);
    }

    void menuShowsTheStateOfTheMomentItOpens_data() {
        QTest::addColumn<QString>("sourceID");
        QTest::addColumn<bool>("isCapsLockOn");
        QTest::addColumn<QString>("inputMethodLine");
        QTest::addColumn<QString>("capsLockLine");
        QTest::newRow("caps lock on") << "xkb:de" << true << "输入法: German"
                                      << "大小写: 开启";
        QTest::newRow("caps lock off") << "xkb:fr" << false << "输入法: French"
                                       << "大小写: 关闭";
    }
    void menuShowsTheStateOfTheMomentItOpens() {
        QFETCH(QString, sourceID);
        QFETCH(bool, isCapsLockOn);
        QFETCH(QString, inputMethodLine);
        QFETCH(QString, capsLockLine);
        StatusBarFixture f;
        f.controller.start();
        // The queue does not run between this switch and the menu opening, so the menu must get
        // the name without waiting for the delivery that shows the HUD.
        f.sources.userSelects(sourceID);
        f.capsLockState.on = isCapsLockOn;
        // Reads the key's state now, where a poll would need the clock to move.
        f.capsLockMonitor.refresh();

        f.controller.menuWillOpen();
        QCOMPARE(describe(f.controller.statusMenu()),
                 (QStringList{inputMethodLine + " (disabled)", capsLockLine + " (disabled)", "---",
                              "设置 [Ctrl+,]", "---", "Help", "关于", "---", "退出 [Ctrl+Q]"}));
    }

    void menuTitlesGoThroughTheLocalizationTableButNamesDoNot() {
        MarkingTranslator translator;
        // Installed before the fixture is built, so texts made in the controller's constructor are
        // marked as well.
        QCoreApplication::installTranslator(&translator);
        StatusBarFixture f;
        f.controller.start();
        f.capsLockState.on = true;
        f.capsLockMonitor.refresh();
        f.controller.menuWillOpen();
        // The titles were made when the menu opened, so they keep their marks without the
        // translator.
        QCoreApplication::removeTranslator(&translator);

        const auto m = &MarkingTranslator::marked;
        // 开启 is translated by itself and then again within its line, hence the mark inside a mark.
        // ABC has no mark of its own, only the one around its line.
        QCOMPARE(describe(f.controller.statusMenu()),
                 (QStringList{m("输入法: ABC") + " (disabled)", m("大小写: " + m("开启")) + " (disabled)",
                              "---", m("设置") + " [Ctrl+,]", "---", m("Help"), m("关于"), "---",
                              m("退出") + " [Ctrl+Q]"}));
    }

    void aMenuLeftOpenKeepsTheOldNameUntilItOpensAgain() {
        StatusBarFixture f;
        f.controller.start();
        f.controller.menuWillOpen();
        const MenuModel& open = f.controller.statusMenu();
        f.sources.userSelects("xkb:de");
        f.queue.advance(1);
        // The switch has been delivered by now, but the status lines are brought up to date by
        // menuWillOpen.
        QCOMPARE(open.items().at(0).title, QStringLiteral("输入法: ABC"));
        f.controller.menuWillOpen();
        QCOMPARE(f.controller.statusMenu().items().at(0).title, QStringLiteral("输入法: German"));
    }

    void menuCommandsOpenTheWindowsAndQuit() {
        StatusBarFixture f;
        // Neither start() nor menuWillOpen() has been called: the commands work from construction
        // on.
        const MenuModel& menu = f.controller.statusMenu();
        menu.trigger(indexOf(menu, "设置"));
        menu.trigger(indexOf(menu, "Help"));
        menu.trigger(indexOf(menu, "关于"));
        menu.trigger(0); // the disabled status lines do nothing
        menu.trigger(1);
        QCOMPARE(f.windows.requests, (QStringList{"settings", "help", "about"}));
        QCOMPARE(f.application.terminations, 0);
        menu.trigger(indexOf(menu, "退出"));
        QCOMPARE(f.application.terminations, 1);
    }

    void setShowDockIcon_data() {
        QTest::addColumn<bool>("show");
        QTest::addColumn<bool>("isSettingsVisible");
        QTest::addColumn<ActivationPolicy>("policy");
        QTest::addColumn<QStringList>("requests");
        QTest::newRow("on, settings visible")
            << true << true << ActivationPolicy::regular << QStringList{"restore settings"};
        QTest::newRow("off, settings visible")
            << false << true << ActivationPolicy::accessory << QStringList{"restore settings"};
        // The settings window is restored after a change in either direction, but only if it was
        // visible.
        QTest::newRow("on, settings hidden") << true << false << ActivationPolicy::regular << QStringList{};
    }
    void setShowDockIcon() {
        QFETCH(bool, show);
        QFETCH(bool, isSettingsVisible);
        QFETCH(ActivationPolicy, policy);
        QFETCH(QStringList, requests);
        StatusBarFixture f(settingsWith(true, true, !show));
        f.windows.isSettingsVisible = isSettingsVisible;
        // The fixture began with the opposite value and the controller was not started, so the
        // policy checked below comes from this call.
        f.controller.setShowDockIcon(show);
        QCOMPARE(f.settingsManager.settings().showDockIcon, show);
        QCOMPARE(f.application.policy, policy);
        QCOMPARE(f.windows.requests, requests);
        // Saved at once: a manager reading the file afresh sees it.
        SettingsManager reloaded(f.folders, f.loginItem);
        QCOMPARE(reloaded.settings().showDockIcon, show);
    }

    void windowCommandsBeforeTheWindowsExistDoNothing() {
        StatusBarFixture f;
        StatusBarController withoutWindows{
            {f.settingsManager, f.inputMethods, f.capsLockMonitor, f.application, f.queue, f.hud}};
        withoutWindows.openSettings();
        withoutWindows.showHelp();
        withoutWindows.showAbout();
        withoutWindows.setShowDockIcon(true);
        QCOMPARE(f.windows.requests, QStringList{});
        // The policy does not depend on the windows, so it changes even here.
        QCOMPARE(f.application.policy, ActivationPolicy::regular);
    }

    void deliveriesForAGoneControllerDoNothing() {
        StatusBarFixture f;
        auto controller = std::make_unique<StatusBarController>(StatusBarController::Dependencies{
            f.settingsManager, f.inputMethods, f.capsLockMonitor, f.application, f.queue, f.hud});
        controller->start();
        f.queue.advance(1);
        f.sources.userSelects("xkb:de");
        f.capsLockState.on = true;
        f.capsLockMonitor.refresh();
        // Goes away with the German delivery still queued, so that delivery must not touch the
        // controller.
        controller.reset();
        // Input method HUDs need start(), Caps Lock HUDs do not, so the fixture's controller gives
        // caps on once and no German. The destroyed one would have added German and a second caps
        // on.
        f.queue.advance(1);
        // Only the fixture's own controller, which never started, saw the events.
        QCOMPARE(f.shown(), QStringList{"caps on"});
    }
};

QTEST_GUILESS_MAIN(StatusBarControllerTest)
#include "tst_StatusBarController.moc"
