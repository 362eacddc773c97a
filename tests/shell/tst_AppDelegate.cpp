/*
 * Runs an AppDelegate with real settings, tracker, input-method, caps-lock and status-bar objects
 * on top of fakes, and checks what launch, activation, reopening, menu translation and termination
 * leave in the log, the tracker, the menu and the window requests. Work the delegate defers waits
 * in a fake main queue, so a test calls the delegate, can look at the state before anything
 * deferred has run, and then turns the queue. Tests that make both launch calls make
 * applicationWillFinishLaunching first. Fixtures are not shared between tests; the installed
 * translator is, because it belongs to the whole process.
 */
#include "fakes/FakeApplication.h"
#include "fakes/FakeCapsLockState.h"
#include "fakes/FakeFolders.h"
#include "fakes/FakeHUDPresenter.h"
#include "fakes/FakeLogger.h"
#include "fakes/FakeLoginItem.h"
#include "fakes/FakeMainQueue.h"
#include "fakes/FakeShellExtension.h"
#include "fakes/FakeTextInputSources.h"
#include "fakes/FakeUserDefaults.h"
#include "fakes/FakeWorkspace.h"
#include "fakes/MarkingTranslator.h"
#include "fakes/StdoutCapture.h"
#include "indicators/CapsLockMonitor.h"
#include "input_sources/InputMethodManager.h"
#include "settings/AppInputMethodTracker.h"
#include "settings/SettingsManager.h"
#include "shell/AppDelegate.h"
#include "shell/FakeWindowControllers.h"
#include "shell/FirstRunSettings.h"
#include "shell/MenuModel.h"
#include "shell/StatusBarController.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

// The whole shell on fakes, built the way the program builds it: ABC is current, German is enabled.
class ShellFixture {
public:
    ShellFixture() {
        // The layout made as "U.S." shows up in the tests under the name ABC with the ID xkb:us,
        // which is why the expected log lines say "ABC [xkb:us]". Index 0 is ABC and index 1 is
        // German.
        sources.sources = {FakeTextInputSources::layout("U.S.", "xkb:us"),
                           FakeTextInputSources::layout("German", "xkb:de")};
        sources.currentIndex = 0;
        application.menu = &menu;
        workspace.frontmost = QStringLiteral("X");
        statusBar.setWindowControllers(windows);
    }

    // Picks the input-method requests out of all HUD requests. std::get_if gives null for the
    // other kinds, which are skipped; order and repeats are kept, so a HUD shown twice for one
    // switch appears as two names.
    QStringList hudNames() const {
        QStringList names;
        for (const HUDKind& kind : hud.requests)
            if (const auto* inputMethod = std::get_if<HUDKind::InputMethod>(&kind.value))
                names.append(inputMethod->name);
        return names;
    }

    // Members are built in this order and destroyed in reverse, so each object must come after
    // those passed to its initializer: the queue before the sources, the status bar before the
    // delegate. Moving one up would hand out references to objects not yet built.
    FakeMainQueue queue;
    FakeFolders folders;
    FakeLoginItem loginItem;
    FakeTextInputSources sources{queue};
    FakeWorkspace workspace;
    FakeCapsLockState capsLockState;
    FakeApplication application;
    FakeLogger logger;
    FakeHUDPresenter hud;
    FakeWindowControllers windows;
    FakeUserDefaults userDefaults;
    MenuModel menu;
    SettingsManager settingsManager{folders, loginItem};
    AppInputMethodTracker tracker{folders};
    InputMethodManager inputMethods{sources, queue};
    CapsLockMonitor capsLockMonitor{capsLockState, queue};
    StatusBarController statusBar{{settingsManager, inputMethods, capsLockMonitor, application, queue, hud}};
    AppDelegate delegate{
        {settingsManager, tracker, inputMethods, sources, workspace, application, queue, logger, statusBar}};
};

// A slot ending in _data fills the rows for the slot of the same name without the suffix, and Qt
// Test runs that slot once per row.
class AppDelegateTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        // Installed before the translations are first built; they are built once per process.
        QCoreApplication::installTranslator(&translator_);
    }

    void willFinishLaunchingCapturesTheFrontmostApplication() {
        ShellFixture f;
        f.delegate.applicationWillFinishLaunching();
        // The queue has not been turned here, so the capture happens inside the call when the
        // sources already know the current input method.
        QCOMPARE(f.logger.messages(), QStringList{"Captured initial X: ABC [xkb:us]"});
        QCOMPARE(f.tracker.savedInputMethod("X"), (SavedInputMethod{"ABC", QStringLiteral("xkb:us")}));
        QCOMPARE(f.delegate.policyEngine().appInputState().generation(), std::int64_t(1));
    }

    // Sources still starting when Tavrin finishes launching: the capture says at once that there was no
    // input method, takes the one their first answers tell, and an activation before them makes it moot.
    void initialCaptureWaitsForLateFirstAnswers_data() {
        QTest::addColumn<bool>("activatedFirst");
        QTest::addColumn<bool>("answeredWithoutCurrent");
        QTest::newRow("first answers") << false << false;
        QTest::newRow("an activation before them") << true << false;
        // KWin on a busy machine lists no layouts at first.
        QTest::newRow("answered, no input method yet") << false << true;
    }
    void initialCaptureWaitsForLateFirstAnswers() {
        QFETCH(bool, activatedFirst);
        QFETCH(bool, answeredWithoutCurrent);
        ShellFixture f;
        // Two separate facts are set up: whether the sources have answered, and whether an input
        // method is current (-1 is none). The third row has answered sources without a current
        // one, so having answered is not enough to end the wait.
        f.sources.answered = answeredWithoutCurrent;
        const int frontmost = f.sources.currentIndex;
        f.sources.currentIndex = -1;
        f.delegate.applicationWillFinishLaunching();
        const QStringList none{"Initial capture for X had no input source"};
        QCOMPARE(f.logger.messages(), none);
        if (activatedFirst)
            f.workspace.switchTo("Y");

        // The index goes back before answer(), so the sources already have ABC as current when
        // they announce themselves.
        f.sources.currentIndex = frontmost;
        f.sources.answer();
        f.queue.runUntilIdle();
        // Once Y is in front, the late answer must not be stored for X, which would give X an
        // input method that was never seen while it was active.
        if (activatedFirst) {
            QVERIFY(!f.logger.messages().contains(QStringLiteral("Captured initial X: ABC [xkb:us]")));
            QVERIFY(!f.tracker.savedInputMethod("X"));
        } else {
            QCOMPARE(f.logger.messages(), none + QStringList{"Captured initial X: ABC [xkb:us]"});
            QCOMPARE(f.tracker.savedInputMethod("X"), (SavedInputMethod{"ABC", QStringLiteral("xkb:us")}));
        }
        Q_EMIT f.sources.sourcesRefreshed(); // later refreshes capture nothing more
        f.queue.runUntilIdle();
        QCOMPARE(f.logger.messages().count(QStringLiteral("Captured initial X: ABC [xkb:us]")),
                 activatedFirst ? 0 : 1);
        // The message about the missing source is logged by the first attempt and not repeated by
        // the answer or the later refresh.
        QCOMPARE(f.logger.messages().count(none.constFirst()), 1);
    }

    // Sources that tell the current input method before they have answered everything: it is captured
    // once, at once.
    void aCurrentInputMethodKnownBeforeTheFirstAnswersIsCapturedOnce() {
        ShellFixture f;
        // Only the answered flag is cleared; currentIndex is still 0 from the fixture. The capture
        // can therefore be made at once, and answer() must not produce a second log line.
        f.sources.answered = false;
        f.delegate.applicationWillFinishLaunching();
        f.sources.answer();
        f.queue.runUntilIdle();
        QCOMPARE(f.logger.messages(), QStringList{"Captured initial X: ABC [xkb:us]"});
    }

    // A workspace that tells the front application late (KWin's script on a busy machine): its first
    // answer is the capture, not an activation, however late it comes.
    void initialCaptureWaitsForTheWorkspacesFirstAnswer() {
        ShellFixture f;
        f.workspace.frontmost.reset();
        f.workspace.isAnswered = false;
        f.delegate.applicationWillFinishLaunching();
        // Thirty seconds pass without a log line, not even the one about a missing input source.
        // The wait does not run out either, since the answer below is still taken as the initial
        // capture.
        f.queue.advance(30);
        QCOMPARE(f.logger.messages(), QStringList());
        f.workspace.answer("X");
        f.queue.advance(1);
        QCOMPARE(f.logger.messages(), QStringList{"Captured initial X: ABC [xkb:us]"});
        f.workspace.switchTo("Y");
        f.queue.advance(1);
        // One switch gives two steps in a fixed order: X is committed with its current source,
        // then Y is activated. Nothing is recorded for Y, so its target is learn-current and ABC,
        // still selected, is stored for it.
        QCOMPARE(f.logger.messages(), (QStringList{"Captured initial X: ABC [xkb:us]",
                                                   "Committed X for deactivated X: ABC [xkb:us]",
                                                   "Activated Y, generation=3, target=learn-current",
                                                   "Learned current source for Y: ABC [xkb:us]"}));
    }

    void startUpSyncsLoginBeforeStartingTheStatusBar() {
        ShellFixture f;
        f.loginItem.enabled = true;
        // -1 means that settingsChanged has not been seen. Any other value is the number of policy
        // changes made when the signal arrived, which turns the order of the two events into
        // something that can be compared.
        int policyChangesAtSync = -1;
        connect(&f.settingsManager, &SettingsManager::settingsChanged, this,
                [&] { policyChangesAtSync = f.application.policyChanges; });
        QStringList order;
        f.delegate.firstRunStep = [&] {
            order << QStringLiteral("first run, policy set: %1").arg(f.application.policyChanges);
        };

        f.delegate.applicationWillFinishLaunching();
        f.delegate.applicationDidFinishLaunching();
        QCOMPARE(policyChangesAtSync, -1); // deferred to a later turn
        QCOMPARE(f.application.policyChanges, 0);
        f.queue.runUntilIdle();
        // 0 means the login item's state reached the settings before the activation policy was
        // set. The first-run step below then sees one policy change, so the full order is login
        // sync, policy, first run.
        QCOMPARE(policyChangesAtSync, 0);
        QVERIFY(f.settingsManager.settings().launchAtLogin);
        QCOMPARE(f.application.policy, ActivationPolicy::accessory);
        QCOMPARE(order, QStringList{"first run, policy set: 1"});
    }

    void firstRunOpensTheSettingsOnceUnlessAskedEveryTime_data() {
        QTest::addColumn<bool>("showSettingsOnLaunch");
        // One entry per launch, holding how often the settings open. Each entry is 0 or 1, so the
        // number of ones is also the expected number of writes: {1, 0, 0} gives one write, {1, 1,
        // 1} gives three although the key is already true by then.
        QTest::addColumn<QList<int>>("settingsOpenedPerLaunch");
        QTest::newRow("only the first launch") << false << QList<int>{1, 0, 0};
        QTest::newRow("every launch") << true << QList<int>{1, 1, 1};
    }
    void firstRunOpensTheSettingsOnceUnlessAskedEveryTime() {
        QFETCH(bool, showSettingsOnLaunch);
        QFETCH(QList<int>, settingsOpenedPerLaunch);
        // The preferences outlive each launch; everything else starts afresh.
        FakeUserDefaults userDefaults;
        QList<int> opened;
        for (qsizetype launch = 0; launch < settingsOpenedPerLaunch.size(); ++launch) {
            // A new fixture stands for a new process, so the settings have to be set again on each
            // pass; what tells the second launch from the first is userDefaults, declared outside
            // the loop.
            ShellFixture f;
            AppSettings settings = f.settingsManager.settings();
            settings.showSettingsOnLaunch = showSettingsOnLaunch;
            f.settingsManager.setSettings(settings);
            // The delegate runs this step from its deferred launch work, so it has to be in place
            // before the queue turns.
            f.delegate.firstRunStep = [&] {
                presentInitialSettings(userDefaults, f.settingsManager, f.statusBar);
            };
            f.delegate.applicationWillFinishLaunching();
            f.delegate.applicationDidFinishLaunching();
            QCOMPARE(f.windows.requests, QStringList{}); // the last step of the deferred work
            f.queue.advance(1);
            opened.append(int(f.windows.requests.count(QStringLiteral("settings"))));
            QVERIFY(userDefaults.boolForKey(QStringLiteral("hasPresentedInitialSettings")));
        }
        QCOMPARE(opened, settingsOpenedPerLaunch);
        // Written only when the window was opened.
        QCOMPARE(userDefaults.writeCount, int(settingsOpenedPerLaunch.count(1)));
    }

    void firstRunWithoutTheShellExtensionOpensTheStatusOnce_data() {
        QTest::addColumn<ShellExtension::State>("stateAtStart");
        QTest::addColumn<ShellExtension::State>("stateLater"); // what the shell tells after the first step
        QTest::addColumn<QStringList>("firstLaunch");
        QTest::addColumn<QStringList>("secondLaunch");
        using State = ShellExtension::State;
        const QStringList none, settings{"settings"}, status{"session status"};
        QTest::newRow("active") << State::active << State::active << settings << none;
        QTest::newRow("disabled") << State::disabled << State::disabled << status << none;
        QTest::newRow("not installed") << State::notInstalled << State::notInstalled << status << none;
        QTest::newRow("out of date") << State::outOfDate << State::outOfDate << status << none;
        QTest::newRow("failed in the shell") << State::failed << State::failed << status << none;
        // An unknown state opens the settings, as an active one does, and the status follows once
        // the shell reports disabled. The second launch goes through the same unknown and disabled
        // states but opens nothing, because the preferences remember the first.
        QTest::newRow("the shell answers late: disabled")
            << State::unknown << State::disabled << QStringList{"settings", "session status"} << none;
        QTest::newRow("the shell answers late: active")
            << State::unknown << State::active << settings << none;
        QTest::newRow("never answered") << State::unknown << State::unknown << settings << none;
    }
    void firstRunWithoutTheShellExtensionOpensTheStatusOnce() {
        QFETCH(ShellExtension::State, stateAtStart);
        QFETCH(ShellExtension::State, stateLater);
        QFETCH(QStringList, firstLaunch);
        QFETCH(QStringList, secondLaunch);
        FakeUserDefaults userDefaults;
        // Both launches share userDefaults while the fixture and the extension are new, so an
        // empty second list shows that the memory is in the preferences and not in the objects.
        for (const QStringList& expected : {firstLaunch, secondLaunch}) {
            ShellFixture f;
            FakeShellExtension extension(stateAtStart);
            f.delegate.firstRunStep = [&] {
                presentInitialSettings(userDefaults, f.settingsManager, f.statusBar, &extension);
            };
            f.delegate.applicationWillFinishLaunching();
            f.delegate.applicationDidFinishLaunching();
            f.queue.advance(1);
            // Rows with a steady state skip this call, so for them the next one repeats the
            // starting state. For the late answers this is the change itself and the next call is
            // the repetition.
            if (stateLater != stateAtStart)
                extension.setState(stateLater);
            extension.setState(stateLater); // told again: still at most once
            QCOMPARE(f.windows.requests, expected);
        }
    }

    void reopenOpensTheSettingsAndLocalizesTheMenu() {
        ShellFixture f;
        f.menu.addItem(MenuModel::Item::command(QStringLiteral("Help"), {}));
        f.windows.isSettingsVisible = true; // also when a window is already on screen
        // The settings are requested within the call, while the menu translation waits for the
        // queue; the checks before and after runUntilIdle() keep the two apart.
        QVERIFY(f.delegate.applicationShouldHandleReopen());
        QCOMPARE(f.windows.requests, QStringList{"settings"});
        QCOMPARE(f.menu.items().at(0).title, QStringLiteral("Help")); // on a later turn
        f.queue.runUntilIdle();
        QCOMPARE(f.menu.items().at(0).title, MarkingTranslator::marked("Help"));
        QVERIFY(f.delegate.applicationShouldHandleReopen());
        QCOMPARE(f.windows.requests, (QStringList{"settings", "settings"}));
    }

    void mainMenuIsLocalizedAtStartAndHalfASecondLater() {
        ShellFixture f;
        // The menu item and the test share this submenu, so a title translated through the main
        // menu can be read back through file.
        auto file = std::make_shared<MenuModel>(QStringLiteral("File"));
        file->addItem(MenuModel::Item::command(QStringLiteral("Close"), {}, QStringLiteral("Ctrl+W")));
        f.menu.addItem(MenuModel::Item::menu(QStringLiteral("File"), file));
        f.delegate.applicationDidFinishLaunching();
        f.queue.runUntilIdle();
        QCOMPARE(f.menu.items().at(0).title, MarkingTranslator::marked("File"));
        QCOMPARE(file->items().at(0).title, MarkingTranslator::marked("Close"));

        // Whatever the menu holds by then is translated once more at 0.5 s.
        f.queue.advance(0.2);
        // The title already translated is swapped for a plain key, as otherwise a second pass
        // would leave nothing to see.
        f.menu.setItemTitle(0, QStringLiteral("Window"));
        // 0.2 + 0.29 = 0.49 s, just before the second pass, so the title is still plain; the next
        // 0.01 s reaches 0.5 s and translates it.
        f.queue.advance(0.29);
        QCOMPARE(f.menu.items().at(0).title, QStringLiteral("Window"));
        f.queue.advance(0.01);
        QCOMPARE(f.menu.items().at(0).title, MarkingTranslator::marked("Window"));
    }

    void becomingActiveLocalizesOnALaterTurn() {
        ShellFixture f;
        f.menu.addItem(MenuModel::Item::command(QStringLiteral("Help"), {}));
        f.delegate.applicationDidBecomeActive();
        QCOMPARE(f.menu.items().at(0).title, QStringLiteral("Help"));
        f.queue.runUntilIdle();
        QCOMPARE(f.menu.items().at(0).title, MarkingTranslator::marked("Help"));
    }

    void localizeMainMenuWalksNestedSubmenus() {
        ShellFixture f;
        auto speech = std::make_shared<MenuModel>();
        speech->addItem(MenuModel::Item::command(QStringLiteral("Start Dictation…"), {}));
        speech->addItem(MenuModel::Item::command(QStringLiteral("Read Aloud"), {}));
        auto edit = std::make_shared<MenuModel>();
        edit->addItem(MenuModel::Item::command(QStringLiteral("Paste and Match Style"), {}));
        edit->addItem(MenuModel::Item::separator());
        edit->addItem(MenuModel::Item::menu(QStringLiteral("Speech"), speech));
        auto app = std::make_shared<MenuModel>();
        // Titles are looked up by their exact text. Three dots and the single ellipsis character
        // are separate keys and both are translated, while the lower-case "settings…" matches
        // neither and stays as it is.
        app->addItem(MenuModel::Item::command(QStringLiteral("Settings..."), {}));
        app->addItem(MenuModel::Item::command(QStringLiteral("Settings…"), {}));
        app->addItem(MenuModel::Item::command(QStringLiteral("settings…"), {}));
        f.menu.addItem(MenuModel::Item::menu(QStringLiteral("Tavrin"), app));
        f.menu.addItem(MenuModel::Item::menu(QStringLiteral("Edit"), edit));

        // Called directly, this translates before it returns; no queue turn is needed, unlike in
        // the paths that go through the application's events.
        f.delegate.localizeMainMenu();

        const auto m = &MarkingTranslator::marked;
        QCOMPARE(f.menu.items().at(0).title, QStringLiteral("Tavrin"));
        QCOMPARE(f.menu.items().at(1).title, m("Edit"));
        QCOMPARE(app->items().at(0).title, m("Settings..."));
        QCOMPARE(app->items().at(1).title, m("Settings…"));
        QCOMPARE(app->items().at(2).title, QStringLiteral("settings…"));
        QCOMPARE(edit->items().at(0).title, m("Paste and Match Style"));
        QCOMPARE(edit->items().at(1).title, QString());
        // "Speech" is not a key and keeps its title, yet its submenu is still walked: "Start
        // Dictation…" below it is translated. A walk that stopped at unknown titles would miss it,
        // and everything under "Tavrin" too.
        QCOMPARE(edit->items().at(2).title, QStringLiteral("Speech"));
        QCOMPARE(speech->items().at(0).title, m("Start Dictation…"));
        QCOMPARE(speech->items().at(1).title, QStringLiteral("Read Aloud"));
    }

    void localizeWithoutAMainMenuDoesNothing() {
        ShellFixture f;
        // There is no result to compare. The test passes when both the direct call and the one
        // queued by applicationDidBecomeActive() get through with a null menu.
        f.application.menu = nullptr;
        f.delegate.localizeMainMenu();
        f.delegate.applicationDidBecomeActive();
        f.queue.runUntilIdle();
    }

    void menuTitleTranslationsHaveTheStandardTitlesInOrder() {
        const QStringList keys = {"About Tavrin",
                                  "Settings...",
                                  "Settings…",
                                  "Preferences...",
                                  "Preferences…",
                                  "Services",
                                  "Hide Tavrin",
                                  "Hide Others",
                                  "Show All",
                                  "Quit Tavrin",
                                  "File",
                                  "Close",
                                  "Edit",
                                  "Undo",
                                  "Redo",
                                  "Cut",
                                  "Copy",
                                  "Paste",
                                  "Paste and Match Style",
                                  "Delete",
                                  "Select All",
                                  "Start Dictation...",
                                  "Start Dictation…",
                                  "Emoji & Symbols",
                                  "View",
                                  "Enter Full Screen",
                                  "Window",
                                  "Minimize",
                                  "Zoom",
                                  "Bring All to Front",
                                  "Help",
                                  "Tavrin Help"};
        QStringList actual;
        // The English keys are gathered and compared as one list, which catches a missing, extra,
        // repeated or reordered title; the translations are checked pair by pair.
        for (const auto& [english, translated] : AppDelegate::mainMenuTitleTranslations()) {
            actual.append(english);
            QCOMPARE(translated, MarkingTranslator::marked(english));
        }
        QCOMPARE(actual, keys);
    }

    void eventsReachThePolicyAndOneHUDPerSwitch_data() {
        QTest::addColumn<bool>("onActivation");
        QTest::newRow("activation HUD: the engine asks for it") << true;
        QTest::newRow("no activation HUD: the ordinary input-method HUD") << false;
    }
    void eventsReachThePolicyAndOneHUDPerSwitch() {
        QFETCH(bool, onActivation);
        ShellFixture f;
        AppSettings settings = f.settingsManager.settings();
        settings.showInputHUDOnAppActivation = onActivation;
        settings.activationInputMethod = lastUsedPolicyValue;
        f.settingsManager.setSettings(settings);
        // Y gets German recorded before launch, so under the last-used policy switching to it has
        // to change the input method away from ABC. Without this record there would be no switch
        // to German to show.
        f.tracker.record(SavedInputMethod{"German", QStringLiteral("xkb:de")}, "Y");
        f.delegate.applicationWillFinishLaunching();
        f.delegate.applicationDidFinishLaunching();
        f.queue.advance(1);

        f.workspace.switchTo("Y");
        // The status bar knows as soon as the switch happens whether an activation HUD is coming.
        // When it is, the ordinary HUD for the same change must stay away, or the name would
        // appear twice.
        QCOMPARE(f.statusBar.isAwaitingAppActivationHUD(), onActivation);
        f.queue.advance(0.07);
        f.sources.notifyChanged(); // the system reports the engine's selection
        f.queue.advance(1);
        // Both rows expect exactly one "German", whichever of the two ways shows it.
        QCOMPARE(f.hudNames(), QStringList{"German"});
        QCOMPARE(f.inputMethods.currentInputMethod(), QStringLiteral("German"));

        // A choice of the user afterwards is recorded and shows its own HUD.
        f.sources.userSelects("xkb:us");
        f.queue.runUntilIdle();
        QCOMPARE(f.hudNames(), (QStringList{"German", "ABC"}));
        QCOMPARE(f.logger.messages().last(), QStringLiteral("Recorded user source for Y: ABC [xkb:us]"));
    }

    // Another framework taking over, or a framework's first answers, change what is current without
    // anybody choosing it: the name follows, the application's memory does not.
    void sourcesChangedWithoutASwitchAreNotTheUsersChoice_data() {
        QTest::addColumn<bool>("frameworkChanged");
        QTest::newRow("another framework") << true;
        QTest::newRow("first answers") << false;
    }
    void sourcesChangedWithoutASwitchAreNotTheUsersChoice() {
        QFETCH(bool, frameworkChanged);
        ShellFixture f;
        f.delegate.applicationWillFinishLaunching();
        f.delegate.applicationDidFinishLaunching();
        f.queue.advance(1);
        // Taken after launch has settled, so a line added by the change below, such as a recorded
        // user source, makes the comparison fail.
        const QStringList logged = f.logger.messages();

        f.sources.currentIndex = 1;
        // Both branches make German current without userSelects(), the call that stands for a
        // person's choice in these tests.
        if (frameworkChanged)
            f.sources.switchFramework(QStringLiteral("fcitx5"));
        else
            Q_EMIT f.sources.sourcesRefreshed();
        f.queue.runUntilIdle();
        QCOMPARE(f.inputMethods.currentInputMethod(), QStringLiteral("German"));
        QCOMPARE(f.logger.messages(), logged);
        // X keeps the ABC captured at launch although German is now current, so a framework's own
        // change cannot overwrite what was remembered for the application.
        QCOMPARE(f.tracker.savedInputMethod(QStringLiteral("X"))->sourceID,
                 std::optional(QStringLiteral("xkb:us")));
    }

    void terminationRemovesEveryObserverAndSavesTheTracker() {
        ShellFixture f;
        f.delegate.applicationWillFinishLaunching();
        f.delegate.applicationDidFinishLaunching();
        f.queue.advance(1);
        QVERIFY(QFile::exists(f.tracker.trackerURL()));
        // The file left by launch is removed, so finding it again after applicationWillTerminate()
        // proves that termination wrote it.
        QVERIFY(QFile::remove(f.tracker.trackerURL()));
        const QStringList logBefore = f.logger.messages();

        f.delegate.applicationWillTerminate();
        QFile file(f.tracker.trackerURL());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("xkb:us"));

        // Launch, activation, deactivation and a change of input source are all raised after
        // termination. An observer still connected would add a log line or a record for Z.
        f.workspace.launch("Z");
        f.workspace.switchTo("Z");
        f.workspace.deactivate("Z");
        f.sources.userSelects("xkb:de");
        f.queue.advance(1);
        QCOMPARE(f.logger.messages(), logBefore);
        QCOMPARE(f.tracker.savedInputMethod("Z"), std::nullopt);
        // The input source service keeps its own registration for the life of the process.
        QCOMPARE(f.inputMethods.currentInputMethod(), QStringLiteral("German"));
    }

    void unwritableTrackerAtExitPrintsAndGoesOn() {
        ShellFixture f;
        f.delegate.applicationWillFinishLaunching();
        // The result is ignored because the file may not exist yet. It has to be gone before the
        // next line, as mkpath() fails where a plain file has the same name.
        QFile::remove(f.tracker.trackerURL());
        QVERIFY(QDir().mkpath(f.tracker.trackerURL())); // a folder where the file should be
        // Capturing starts right before termination, so the text holds just what that call prints,
        // and the single newline counted below means one message.
        StdoutCapture output;
        f.delegate.applicationWillTerminate();
        const QByteArray printed = output.text();
        QVERIFY2(printed.startsWith("Failed to save input method tracker: "), printed.constData());
        QCOMPARE(printed.count('\n'), 1);
        // A failed save leaves the records in memory as they were.
        QCOMPARE(f.tracker.savedInputMethod("X"), (SavedInputMethod{"ABC", QStringLiteral("xkb:us")}));
    }

private:
    // Installing a translator does not hand over ownership. As a member it lives through all the
    // tests, and QTranslator's destructor takes it out of the application again.
    MarkingTranslator translator_;
};

// Supplies main() with a QCoreApplication and no GUI. The moc file is included below because the
// Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(AppDelegateTest)
#include "tst_AppDelegate.moc"
