#include "fakes/StdoutCapture.h"
#include "policy/PolicyFixture.h"

#include <QHash>
#include <QRandomGenerator>
#include <QTest>

// A scenario is a list of steps run against a fresh engine:
//   front <app>       <app> becomes frontmost, no event      nofront   nothing is frontmost
//   launch <app>      launch event                            activate <app>  to the front + activation event
//   deactivate <app>  deactivation event                      switch <app>    deactivation of the old,
//   activation of the new user <id>         the user selects a source               report    the system
//   reports a source change wait <seconds>    virtual time passes
//   slow <seconds>    the system answers selections and readings this late
//   slowselect <seconds>  the system answers selections alone this late, readings at once
//   stale             the last-heard source stays what it is now, whatever the system does
//   reportsfirst      after `stale`, the system reports a switch its answer makes just before it
//                     answers, as fcitx5, IBus and X do
// X, A, B and C are applications; Tavrin itself is "own".
namespace {
void runSteps(PolicyFixture& f, const QStringList& steps) {
    for (const QString& step : steps) {
        const QStringList words = step.split(u' ');
        const QString& op = words.at(0);
        const QString app =
            words.size() > 1 ? (words.at(1) == u"own" ? PolicyFixture::ownId : words.at(1)) : QString();
        if (op == u"front")
            f.workspace.frontmost = app;
        else if (op == u"nofront")
            f.workspace.frontmost.reset();
        else if (op == u"launch")
            f.workspace.launch(app);
        else if (op == u"activate")
            f.activate(app);
        else if (op == u"deactivate")
            f.workspace.deactivate(app);
        else if (op == u"switch")
            f.workspace.switchTo(app);
        else if (op == u"user")
            f.sources.userSelects(words.at(1));
        else if (op == u"report")
            f.sources.notifyChanged();
        else if (op == u"wait")
            f.queue.advance(words.at(1).toDouble());
        else if (op == u"slow")
            f.sources.answerDelay = words.at(1).toDouble();
        else if (op == u"slowselect")
            f.sources.selectionDelay = words.at(1).toDouble();
        else if (op == u"stale")
            f.sources.cachedIndex = f.sources.currentIndex;
        else if (op == u"reportsfirst")
            f.sources.reportsOnAnswer = true;
        else
            qFatal("unknown step %s", qPrintable(step));
    }
}

// "<app> <launch value> <activation value>"
QList<AppInputMethodRule> rulesFrom(const QStringList& lines) {
    QList<AppInputMethodRule> rules;
    for (const QString& line : lines) {
        const QStringList words = line.split(u' ');
        // The application's word fills the first two fields, and the launch value comes before the
        // activation value: "X current French" keeps the source at launch and asks for French on
        // activation. Each line needs three words.
        rules.append(AppInputMethodRule{words.at(0), words.at(0), QString(), words.at(1), words.at(2)});
    }
    return rules;
}
} // namespace

class InputMethodPolicyEngineTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decisionTable_data() {
        QTest::addColumn<QString>("startup");
        QTest::addColumn<QString>("activation");
        QTest::addColumn<QStringList>("rules");
        QTest::addColumn<bool>("remembersGermanForX");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("selections");
        QTest::addColumn<QStringList>("trackerFile");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<QStringList>("hud");
        using L = QStringList;
        const QString learnA = "info Learned current source for A: ABC [xkb:us]";
        const QString learnX = "info Learned current source for X: ABC [xkb:us]";

        // Launches.
        QTest::newRow("launch in front, current")
            << "current"
            << "current" << L{} << true << L{"front X", "launch X", "wait 2"} << L{}
            << L{"X: German [xkb:de]"} << L{} << L{};
        QTest::newRow("launch in front, lastUsed, never seen")
            << "lastUsed"
            << "current" << L{} << false << L{"front X", "launch X", "wait 2"} << L{} << L{} << L{} << L{};
        QTest::newRow("launch in front, lastUsed, remembered")
            << "lastUsed"
            << "current" << L{} << true << L{"front X", "launch X", "report", "wait 2"} << L{"xkb:de"}
            << L{"X: German [xkb:de]"} << L{} << L{};
        QTest::newRow("launch in front, a name")
            << "French"
            << "current" << L{} << false << L{"front X", "launch X", "report", "wait 2"} << L{"xkb:fr"} << L{}
            << L{} << L{};
        QTest::newRow("launch in the background")
            << "French"
            << "current" << L{} << false << L{"front A", "launch X", "wait 2"} << L{} << L{} << L{} << L{};
        QTest::newRow("launch of Tavrin itself")
            << "French"
            << "current" << L{} << false << L{"front own", "launch own", "wait 2"} << L{} << L{} << L{}
            << L{};
        QTest::newRow("launch rule says current over a global name")
            << "French"
            << "current" << L{"X current French"} << false << L{"front X", "launch X", "wait 2"} << L{} << L{}
            << L{} << L{};
        QTest::newRow("launch then activation")
            << "French"
            << "current" << L{} << false << L{"front X", "launch X", "report", "activate X", "wait 1"}
            << L{"xkb:fr"} << L{"X: French [xkb:fr]"}
            << L{"info Activated X, generation=1, target=learn-current",
                 "info Learned current source for X: French [xkb:fr]"}
            << L{"French"};
        // The launch's selection still unanswered when its application replaces A in front: the
        // activation learns what the launch selected, and the switch it reports is nobody's choice.
        QTest::newRow("launch then activation, the selection answered late")
            << "French"
            << "current" << L{} << false
            << L{"switch A", "wait 1",   "stale",        "reportsfirst", "slowselect 0.5",
                 "front X",  "launch X", "deactivate A", "activate X",   "wait 1"}
            << L{"xkb:fr"} << L{"A: ABC [xkb:us]", "X: French [xkb:fr]"}
            << L{"info Activated A, generation=1, target=learn-current", learnA,
                 "debug Committed A for deactivated A: ABC [xkb:us]",
                 "info Activated X, generation=3, target=learn-current",
                 "info Learned current source for X: French [xkb:fr]"}
            << L{"ABC", "French"};

        // The activation after a launch ends its guard: the user's switch right after it counts, and so
        // it does when the answer comes after the guard's time and the application lost and regained the
        // focus meanwhile (a splash screen).
        QTest::newRow("within the guard after an activation")
            << "German"
            << "current" << L{} << false
            << L{"stale",    "reportsfirst", "front X",  "launch X", "activate X",
                 "wait 0.3", "user xkb:fr",  "switch A", "wait 1"}
            << L{"xkb:de"} << L{"A: French [xkb:fr]", "X: French [xkb:fr]"}
            << L{"info Activated X, generation=1, target=learn-current",
                 "info Learned current source for X: German [xkb:de]",
                 "info Recorded user source for X: French [xkb:fr]",
                 "debug Committed X for deactivated X: French [xkb:fr]",
                 "info Activated A, generation=3, target=learn-current",
                 "info Learned current source for A: French [xkb:fr]"}
            << L{"German", "French"};
        QTest::newRow("a late selection answer with a focus bounce")
            << "German"
            << "current" << L{} << false
            << L{"stale",       "reportsfirst", "slowselect 1", "front X",    "launch X",
                 "activate X",  "wait 0.9",     "deactivate X", "activate X", "wait 0.5",
                 "user xkb:fr", "switch A",     "wait 1"}
            << L{"xkb:de"} << L{"A: French [xkb:fr]", "X: French [xkb:fr]"}
            << L{"info Activated X, generation=1, target=learn-current",
                 "info Activated X, generation=3, target=learn-current",
                 "info Learned current source for X: German [xkb:de]",
                 "info Recorded user source for X: French [xkb:fr]",
                 "debug Committed X for deactivated X: French [xkb:fr]",
                 "info Activated A, generation=5, target=learn-current",
                 "info Learned current source for A: French [xkb:fr]"}
            << L{"German", "French"};

        // Activations.
        const L previousIsA{"info Activated A, generation=1, target=learn-current", learnA,
                            "debug Committed A for deactivated A: ABC [xkb:us]"};
        QTest::newRow("activation, current")
            << "current"
            << "current" << L{} << false << L{"switch A", "wait 1", "switch X", "wait 1"} << L{}
            << L{"A: ABC [xkb:us]", "X: ABC [xkb:us]"}
            << previousIsA + L{"info Activated X, generation=3, target=learn-current", learnX}
            << L{"ABC", "ABC"};
        QTest::newRow("activation, lastUsed, never seen")
            << "current"
            << "lastUsed" << L{} << false << L{"switch A", "wait 1", "switch X", "wait 1"} << L{}
            << L{"A: ABC [xkb:us]", "X: ABC [xkb:us]"}
            << previousIsA + L{"info Activated X, generation=3, target=learn-current", learnX}
            << L{"ABC", "ABC"};
        QTest::newRow("activation, lastUsed, remembered")
            << "current"
            << "lastUsed" << L{} << true
            << L{"switch A", "wait 1", "switch X", "wait 0.07", "report", "wait 1"} << L{"xkb:de"}
            << L{"A: ABC [xkb:us]", "X: German [xkb:de]"}
            << previousIsA +
                   L{"info Activated X, generation=3, target=German [xkb:de]",
                     "info Restored X, target=German [xkb:de], selected=true, actual=German [xkb:de]"}
            << L{"ABC", "German"};
        QTest::newRow("activation, a name")
            << "current"
            << "French" << L{} << true << L{"switch X", "wait 0.07", "report", "wait 1"} << L{"xkb:fr"}
            << L{"X: French [xkb:fr]"}
            << L{"info Activated X, generation=1, target=French [no-id]",
                 "info Restored X, target=French [no-id], selected=true, actual=French [xkb:fr]"}
            << L{"French"};
        QTest::newRow("activation rule says current over a global name")
            << "current"
            << "French" << L{"X French current"} << false << L{"switch X", "wait 1"} << L{}
            << L{"X: ABC [xkb:us]"} << L{"info Activated X, generation=1, target=learn-current", learnX}
            << L{"ABC"};
        QTest::newRow("two rules, the first counts")
            << "current"
            << "current" << L{"X current German", "X current French"} << false << L{"switch X", "wait 1"}
            << L{"xkb:de"} << L{"X: German [xkb:de]"}
            << L{"info Activated X, generation=1, target=German [no-id]",
                 "info Restored X, target=German [no-id], selected=true, actual=German [xkb:de]"}
            << L{"German"};
        QTest::newRow("a rule for the id in another case does not count")
            << "current"
            << "current" << L{"x current German"} << false << L{"switch X", "wait 1"} << L{}
            << L{"X: ABC [xkb:us]"} << L{"info Activated X, generation=1, target=learn-current", learnX}
            << L{"ABC"};
        QTest::newRow("target that matches no source")
            << "current"
            << "Klingon" << L{} << false << L{"switch X", "wait 1"} << L{} << L{"X: ABC [xkb:us]"}
            << L{"info Activated X, generation=1, target=Klingon [no-id]",
                 "info Restored X, target=Klingon [no-id], selected=false, actual=ABC [xkb:us]"}
            << L{"ABC"};
        QTest::newRow("same application twice")
            << "current"
            << "French" << L{} << false << L{"switch X", "wait 1", "activate X", "wait 1"}
            << L{"xkb:fr", "xkb:fr"} << L{"X: French [xkb:fr]"}
            << L{"info Activated X, generation=1, target=French [no-id]",
                 "info Restored X, target=French [no-id], selected=true, actual=French [xkb:fr]",
                 "info Activated X, generation=2, target=French [no-id]",
                 "info Restored X, target=French [no-id], selected=true, actual=French [xkb:fr]"}
            << L{"French", "French"};
        QTest::newRow("Tavrin itself activated")
            << "current"
            << "current" << L{} << false << L{"switch X", "wait 1", "activate own", "user xkb:de", "wait 1"}
            << L{} << L{"X: ABC [xkb:us]"}
            << L{"info Activated X, generation=1, target=learn-current", learnX,
                 "debug Committed X for Tavrin activated: ABC [xkb:us]"}
            << L{"ABC"};

        // Deactivations.
        QTest::newRow("deactivation of the active application")
            << "current"
            << "current" << L{} << false << L{"switch X", "wait 1", "deactivate X", "wait 1"} << L{}
            << L{"X: ABC [xkb:us]"}
            << L{"info Activated X, generation=1, target=learn-current", learnX,
                 "debug Committed X for deactivated X: ABC [xkb:us]"}
            << L{"ABC"};
        QTest::newRow("late deactivation")
            << "current"
            << "current" << L{} << false << L{"switch X", "wait 1", "activate A", "deactivate X", "wait 1"}
            << L{} << L{"A: ABC [xkb:us]", "X: ABC [xkb:us]"}
            << L{"info Activated X, generation=1, target=learn-current",
                 learnX,
                 "debug Committed X for activated A: ABC [xkb:us]",
                 "info Activated A, generation=2, target=learn-current",
                 "debug Ignored late deactivation for X; active=A",
                 learnA}
            << L{"ABC", "ABC"};

        // Input-source changes.
        QTest::newRow("user's choice in the active application")
            << "current"
            << "current" << L{} << false << L{"switch X", "wait 1", "user xkb:de"} << L{}
            << L{"X: German [xkb:de]"}
            << L{"info Activated X, generation=1, target=learn-current", learnX,
                 "info Recorded user source for X: German [xkb:de]"}
            << L{"ABC"};
        QTest::newRow("change during a restore is ignored")
            << "current"
            << "lastUsed" << L{} << true << L{"switch X", "wait 0.03", "user xkb:fr", "wait 1"} << L{"xkb:de"}
            << L{"X: German [xkb:de]"}
            << L{"info Activated X, generation=1, target=German [xkb:de]",
                 "info Restored X, target=German [xkb:de], selected=true, actual=German [xkb:de]"}
            << L{"German"};
        QTest::newRow("user's choice after a restore")
            << "current"
            << "lastUsed" << L{} << true << L{"switch X", "wait 0.2", "user xkb:fr"} << L{"xkb:de"}
            << L{"X: French [xkb:fr]"}
            << L{"info Activated X, generation=1, target=German [xkb:de]",
                 "info Restored X, target=German [xkb:de], selected=true, actual=German [xkb:de]",
                 "info Recorded user source for X: French [xkb:fr]"}
            << L{"German"};
        QTest::newRow("change in front of an inactive application")
            << "current"
            << "current" << L{} << false << L{"front X", "user xkb:de"} << L{} << L{}
            << L{"debug Ignored source notification for X; active=none"} << L{};

        // The system's answers come late, or what was last heard of it is old.
        QTest::newRow("slow restore, answered in time")
            << "current"
            << "lastUsed" << L{} << true << L{"slow 0.5", "switch X", "wait 2"} << L{"xkb:de"}
            << L{"X: German [xkb:de]"}
            << L{"info Activated X, generation=1, target=German [xkb:de]",
                 "info Restored X, target=German [xkb:de], selected=true, actual=German [xkb:de]"}
            << L{"German"};
        QTest::newRow("selection answered after another activation")
            << "current"
            << "lastUsed" << L{} << true << L{"slow 0.5", "switch X", "wait 0.1", "switch A", "wait 2"}
            << L{"xkb:de"} << L{"A: German [xkb:de]", "X: German [xkb:de]"}
            << L{"info Activated X, generation=1, target=German [xkb:de]",
                 "debug Committed X for deactivated X: German [xkb:de]",
                 "info Activated A, generation=3, target=learn-current",
                 "info Learned current source for A: German [xkb:de]"}
            << L{"German"};
        QTest::newRow("restore's reading answered after another activation")
            << "current"
            << "lastUsed" << L{} << true << L{"slow 0.5", "switch X", "wait 0.8", "switch A", "wait 2"}
            << L{"xkb:de"} << L{"A: German [xkb:de]", "X: German [xkb:de]"}
            << L{"info Activated X, generation=1, target=German [xkb:de]",
                 "debug Committed X for deactivated X: German [xkb:de]",
                 "info Activated A, generation=3, target=learn-current",
                 "info Learned current source for A: German [xkb:de]"}
            << L{"German"};
        QTest::newRow("learn's reading answered after the application came back")
            << "current"
            << "current" << L{} << false
            << L{"slow 0.5", "switch X", "wait 0.3", "switch A", "switch X", "wait 2"} << L{}
            << L{"X: ABC [xkb:us]"}
            << L{"info Activated X, generation=1, target=learn-current",
                 "info Activated A, generation=3, target=learn-current",
                 "info Activated X, generation=5, target=learn-current", learnX}
            << L{"ABC"};
        QTest::newRow("restore checks what the system says, not what was last heard")
            << "current"
            << "French" << L{} << false << L{"stale", "switch X", "wait 1"} << L{"xkb:fr"}
            << L{"X: French [xkb:fr]"}
            << L{"info Activated X, generation=1, target=French [no-id]",
                 "info Restored X, target=French [no-id], selected=true, actual=French [xkb:fr]"}
            << L{"French"};
        QTest::newRow("learn asks the system, not what was last heard")
            << "current"
            << "current" << L{} << false << L{"stale", "user xkb:de", "switch X", "wait 1"} << L{}
            << L{"X: German [xkb:de]"}
            << L{"info Activated X, generation=1, target=learn-current",
                 "info Learned current source for X: German [xkb:de]"}
            << L{"German"};
    }

    void decisionTable() {
        QFETCH(QString, startup);
        QFETCH(QString, activation);
        QFETCH(QStringList, rules);
        QFETCH(bool, remembersGermanForX);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, selections);
        QFETCH(QStringList, trackerFile);
        QFETCH(QStringList, log);
        QFETCH(QStringList, hud);

        // A new fixture for each row keeps its queue, files and log apart from other rows. The
        // settings are filled in first because start() hands them to the settings manager.
        PolicyFixture f;
        f.settings.startupInputMethod = startup;
        f.settings.activationInputMethod = activation;
        f.settings.appInputMethodRules = rulesFrom(rules);
        f.start();
        // The tracker exists only after start(), so the memory is recorded here. This happens
        // before the first step, so an activation of X already finds it.
        if (remembersGermanForX)
            f.tracker->record(SavedInputMethod{"German", QStringLiteral("xkb:de")}, "X");

        runSteps(f, steps);

        // These are the ids the engine asked the system for, including refused ones. What the user
        // picks with a "user" step is not among them.
        QCOMPARE(f.selectedIds(), selections);
        QCOMPARE(f.trackerFile(), trackerFile);
        QCOMPARE(f.log(), log);
        QCOMPARE(f.hud.shown, hud);
    }

    // B is left before its selection goes out, so its delayed steps must find that they are out of
    // date. Otherwise German would be selected while C is in front.
    void switchesFasterThanTheRestoreLeaveOnlyTheLastOne() {
        PolicyFixture f;
        f.settings.activationInputMethod = lastUsedPolicyValue;
        f.start();
        f.tracker->record(SavedInputMethod{"German", QStringLiteral("xkb:de")}, "B");
        f.tracker->record(SavedInputMethod{"French", QStringLiteral("xkb:fr")}, "C");

        // Only 0.03 s pass in B, less than the restore's first delay. A and C get a full second
        // each, enough to finish, which is why the HUD names just those two.
        runSteps(f, {"switch A", "wait 1", "switch B", "wait 0.03", "switch C", "wait 1"});

        QCOMPARE(f.selectedIds(), QStringList{"xkb:fr"});
        QCOMPARE(f.hud.shown, (QStringList{"ABC", "French"}));
        const QStringList log = f.log();
        QVERIFY(log.contains("info Activated B, generation=3, target=German [xkb:de]"));
        QVERIFY(
            log.contains("info Restored C, target=French [xkb:fr], selected=true, actual=French [xkb:fr]"));
        QVERIFY(!log.filter("Restored B").size());
        // B's target was its state from the moment it was activated, so leaving it commits that.
        QVERIFY(log.contains("debug Committed B for deactivated B: German [xkb:de]"));
        // C's restore must release the guard itself, although B's restore, which raised it first,
        // never reached its end.
        QVERIFY(!f.engine->isApplyingInputMethodPolicy());
        QCOMPARE(f.engine->restoringBundleId(), std::nullopt);
    }

    // A long day of switches among many applications, each followed by a choice of the user: every
    // choice comes back with its application, and the file holds the last one of each at the end.
    void tenThousandSwitchesLoseNoRecord() {
        // Declared before the fixture so that it is destroyed after it: the tracker keeps a
        // pointer to this writer.
        BackgroundWriter writer; // bursts of records become fewer writes, as in Tavrin
        PolicyFixture f;
        f.trackerWriter = &writer;
        f.settings.activationInputMethod = lastUsedPolicyValue;
        f.start();
        QHash<QString, int> remembered; // application -> index of the source chosen last in it
        // The fixed seed gives the same sequence on each run, so the switch number in a failure
        // message can be reproduced.
        QRandomGenerator random(16);
        for (int n = 0; n < 10000; ++n) {
            // There are 100 possible names, app0 to app99, so each comes back about a hundred
            // times. The draw can also name the application that is already in front.
            const QString application = QStringLiteral("app%1").arg(random.bounded(100));
            f.workspace.switchTo(application);
            f.queue.advance(0.2); // past the restore
            // A first visit has nothing to compare with, since lastUsed then just learns the
            // source in use. From the second visit on, the restored source must be the one chosen
            // last in that application.
            if (const auto found = remembered.constFind(application); found != remembered.cend())
                QVERIFY2(f.sources.currentIndex == *found,
                         qPrintable(QStringLiteral("switch %1 to %2 restored source %3, not %4")
                                        .arg(n)
                                        .arg(application)
                                        .arg(f.sources.currentIndex)
                                        .arg(*found)));
            // Adds 1 or 2 modulo 3, so the choice always differs from the current source. With
            // French (2) in use, the results are 3 % 3 = 0 or 4 % 3 = 1. Picking the current
            // source again would be no change to record.
            const int choice = (f.sources.currentIndex + 1 + int(random.bounded(2))) % 3;
            f.sources.userSelects(f.sources.sources.at(choice).sourceID.value());
            f.queue.advance(0.05);
            remembered.insert(application, choice);
        }

        // The writer may still hold records that have not reached the disk, so it must be emptied
        // before the file is read.
        writer.flush();
        const QStringList recordedNames{"ABC", "German", "French"}; // U.S. is recorded as Tavrin shows it
        QStringList expected;
        for (auto it = remembered.cbegin(); it != remembered.cend(); ++it)
            expected.append(QStringLiteral("%1: %2 [%3]")
                                .arg(it.key(), recordedNames.at(it.value()),
                                     f.sources.sources.at(it.value()).sourceID.value()));
        // The hash has no fixed order and trackerFile() returns sorted lines, so the expected
        // lines must be sorted as well.
        expected.sort();
        QCOMPARE(f.trackerFile(), expected);
    }

    void launchGuardEndsWithItsOwnGeneration() {
        PolicyFixture f;
        f.settings.startupInputMethod = "French";
        f.start();
        runSteps(f, {"front X", "launch X"});
        QVERIFY(f.engine->isApplyingInputMethodPolicy());
        QCOMPARE(f.engine->inputMethodPolicyGeneration(), std::int64_t(1));
        f.queue.advance(0.84);
        QVERIFY(f.engine->isApplyingInputMethodPolicy());
        f.queue.advance(0.01);
        QVERIFY(!f.engine->isApplyingInputMethodPolicy());

        // A second guard started before the first ends owns the flag until its own end.
        runSteps(f, {"launch X", "wait 0.5", "launch X", "wait 0.35"});
        QCOMPARE(f.engine->inputMethodPolicyGeneration(), std::int64_t(3));
        QVERIFY(f.engine->isApplyingInputMethodPolicy());
        f.queue.advance(0.49);
        QVERIFY(f.engine->isApplyingInputMethodPolicy());
        f.queue.advance(0.01);
        QVERIFY(!f.engine->isApplyingInputMethodPolicy());
        // Once the guard is over the user's choices count again; the launches themselves log nothing.
        f.sources.userSelects("xkb:de");
        QCOMPARE(f.log(), QStringList{"debug Ignored source notification for X; active=none"});
    }

    // Each delayed step of an activation waits its whole delay and no longer: learning gives the
    // application 0.12 s to settle in front, a restore selects after 0.06 s and checks 0.04 s later.
    void activationStepsRunOnTime_data() {
        QTest::addColumn<QString>("activation");
        QTest::addColumn<double>("delay");
        QTest::addColumn<QString>("step");
        QTest::newRow("learning") << "current" << 0.12 << "info Learned current source for X: ABC [xkb:us]";
        QTest::newRow("restore's selection") << "German" << 0.06 << "xkb:de";
        QTest::newRow("restore's check")
            << "German" << 0.10
            << "info Restored X, target=German [no-id], selected=true, actual=German [xkb:de]";
    }
    void activationStepsRunOnTime() {
        QFETCH(QString, activation);
        QFETCH(double, delay);
        QFETCH(QString, step);
        PolicyFixture f;
        f.settings.activationInputMethod = activation;
        f.start();
        // `step` is a log line, or the id of a selection.
        const auto happened = [&] { return f.log().contains(step) || f.selectedIds().contains(step); };
        f.activate("X");
        f.queue.advance(delay - 0.001);
        QVERIFY(!happened());
        f.queue.advance(0.002);
        QVERIFY(happened());
    }

    // The launch's selection by id is refused after the activation's restore has begun: trying the name
    // then would select over the restore.
    void launchSelectionAnsweredAfterARestoreStops() {
        PolicyFixture f;
        f.settings.startupInputMethod = lastUsedPolicyValue;
        f.settings.activationInputMethod = lastUsedPolicyValue;
        f.start();
        f.tracker->record(SavedInputMethod{"German", QStringLiteral("xkb:de")}, "X");
        // The fake refuses selections with this status, so an attempt by id fails and the next
        // attempt, by name, becomes visible.
        f.sources.refuseStatus = -50;
        StdoutCapture output;
        // With answers 0.5 s late, the launch's refusal arrives when the activation's restore is
        // already under way. There is no wait between the launch and the activation, so the two
        // overlap.
        runSteps(f, {"slow 0.5", "front X", "launch X", "activate X", "wait 2"});
        // The launch by id, then the restore by id and by name.
        QCOMPARE(f.selectedIds(), (QStringList{"xkb:de", "xkb:de", "xkb:de"}));
        // One message for each refused attempt. A fourth would mean that the launch had gone on to
        // try the name as well.
        QCOMPARE(output.text().count("Failed to select input source: -50\n"), 3);
        QVERIFY(
            f.log().contains("info Restored X, target=German [xkb:de], selected=false, actual=ABC [xkb:us]"));
        QVERIFY(!f.engine->isApplyingInputMethodPolicy());
    }

    // The flag tells the status bar that a HUD for an activation is on its way, so it should go up
    // only if both settings allow that HUD.
    void awaitingFlagNeedsBothHUDSettings_data() {
        QTest::addColumn<bool>("showInputHUD");
        QTest::addColumn<bool>("onActivation");
        QTest::newRow("both on") << true << true;
        QTest::newRow("activation HUD off") << true << false;
        QTest::newRow("HUD off") << false << true;
    }
    void awaitingFlagNeedsBothHUDSettings() {
        QFETCH(bool, showInputHUD);
        QFETCH(bool, onActivation);
        PolicyFixture f;
        f.settings.showInputHUD = showInputHUD;
        f.settings.showInputHUDOnAppActivation = onActivation;
        f.start();
        f.activate("X");
        // Read before any time passes: the flag is raised by the activation event itself, not by a
        // delayed step.
        QCOMPARE(f.hud.isAwaiting(), showInputHUD && onActivation);
        f.queue.advance(1);
        // The recorder lowers the flag when a HUD is asked for, so this also holds in the row
        // where the flag was raised.
        QVERIFY(!f.hud.isAwaiting());
        QCOMPARE(f.hud.shown, QStringList{"ABC"}); // the engine asks; the status bar decides
    }

    // "own" stands for the application's own id, and an empty name leaves nothing in front. The
    // column "active" is empty where no application may become active.
    void initialCapture_data() {
        QTest::addColumn<QString>("frontmost");
        QTest::addColumn<int>("currentIndex");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<QStringList>("trackerFile");
        QTest::addColumn<QString>("active");
        QTest::newRow("found") << "X" << 1 << QStringList{"info Captured initial X: German [xkb:de]"}
                               << QStringList{"X: German [xkb:de]"} << "X";
        // X becomes the active application even though no source could be read. It just has no
        // method yet, and nothing is written to the file.
        QTest::newRow("no current source")
            << "X" << -1 << QStringList{"error Initial capture for X had no input source"} << QStringList{}
            << "X";
        QTest::newRow("Tavrin in front") << "own" << 1 << QStringList{} << QStringList{} << "";
        QTest::newRow("nothing in front") << "" << 1 << QStringList{} << QStringList{} << "";
    }
    void initialCapture() {
        QFETCH(QString, frontmost);
        QFETCH(int, currentIndex);
        QFETCH(QStringList, log);
        QFETCH(QStringList, trackerFile);
        QFETCH(QString, active);
        PolicyFixture f;
        f.start();
        // Index -1 means that there is no current source. It is set after start() and before the
        // capture, so the capture is what meets it.
        f.sources.currentIndex = currentIndex;
        if (frontmost == u"own")
            f.workspace.frontmost = PolicyFixture::ownId;
        else if (!frontmost.isEmpty())
            f.workspace.frontmost = frontmost;
        f.engine->captureInitialInputMethod();
        QCOMPARE(f.log(), log);
        QCOMPARE(f.trackerFile(), trackerFile);
        const auto& state = f.engine->appInputState().activeState();
        QCOMPARE(state ? state->bundleId : QString(), active);
        // Leaving the captured application commits what was captured.
        if (!trackerFile.isEmpty()) {
            // The source becomes French without any notification. The commit must still say
            // German, which shows that leaving X stores its captured state and does not read the
            // source again.
            f.sources.currentIndex = 2;
            f.workspace.switchTo("A");
            QVERIFY(f.log().contains("debug Committed X for deactivated X: German [xkb:de]"));
        }
    }

    void eventsWithoutAnApplicationAreIgnored() {
        PolicyFixture f;
        f.settings.startupInputMethod = "French";
        f.settings.activationInputMethod = "French";
        f.start();
        runSteps(f, {"switch X", "wait 1"});
        const QStringList before = f.log();
        // Raised by hand, because the finished switch to X has already lowered it. Without this,
        // the last check of the test would hold whatever the engine did.
        f.hud.setAwaitingAppActivationHUD(true);
        // The signals carry no application, as can happen when the system cannot name one. None of
        // the three may change the log, the active state or the selections.
        Q_EMIT f.workspace.applicationLaunched(std::nullopt);
        Q_EMIT f.workspace.applicationActivated(std::nullopt);
        Q_EMIT f.workspace.applicationDeactivated(std::nullopt);
        f.queue.advance(1);
        QCOMPARE(f.log(), before);
        QCOMPARE(f.engine->appInputState().activeState()->bundleId, QStringLiteral("X"));
        // The single selection is the French one from the switch to X, made before the empty
        // events.
        QCOMPARE(f.selectedIds().size(), 1);
        QVERIFY(!f.hud.isAwaiting()); // an activation clears the flag before looking at its application
    }

    // Each step that would select or record asks again what is in front. With nothing there, the
    // pending restore, the launch and the user's change all have to stop.
    void nothingInFrontStopsEveryStep() {
        PolicyFixture f;
        f.settings.startupInputMethod = "French";
        // The two policies differ so that a stray selection can be told apart: xkb:fr would come
        // from the launch and xkb:de from an activation.
        f.settings.activationInputMethod = "German";
        f.start();
        // The activation is reported, but by the time of the selection nothing is in front.
        runSteps(f, {"activate X", "nofront", "wait 1", "launch X", "user xkb:fr", "wait 1"});
        QCOMPARE(f.selectedIds(), QStringList{});
        // Only the activation is logged. The launch and the user's change of source leave no line,
        // not even one about being ignored.
        QCOMPARE(f.log(), QStringList{"info Activated X, generation=1, target=German [no-id]"});
        QCOMPARE(f.hud.shown, QStringList{});
        // The stopped restore leaves its flags; the next activation clears them and runs normally.
        QVERIFY(f.engine->isApplyingInputMethodPolicy());
        runSteps(f, {"activate A", "wait 1"});
        // The single selection is A's. X's restore stays stopped, even though an application is in
        // front again.
        QCOMPARE(f.selectedIds(), QStringList{"xkb:de"});
        QCOMPARE(f.hud.shown, QStringList{"German"});
        QVERIFY(!f.engine->isApplyingInputMethodPolicy());
    }

    void unreadableCurrentSourceStillEndsTheRestore() {
        PolicyFixture f;
        f.settings.activationInputMethod = "German";
        f.start();
        // No source can be read and none can be selected, so the restore has neither a success nor
        // an actual source to report. It must still run to its end and release the guard.
        f.sources.currentIndex = -1;
        f.sources.refuseStatus = -25; // nothing becomes current
        StdoutCapture output;
        // The user's choice at the end shows that the guard is gone: inside a running restore it
        // would not be recorded.
        runSteps(f, {"switch X", "wait 1", "user xkb:fr"});
        // Takes the source away again after the user's choice. The report that follows finds
        // nothing to read, so it must not overwrite the French stored for X.
        f.sources.currentIndex = -1;
        runSteps(f, {"report", "switch A", "wait 1"});
        // One message for each of the two activations. The target has a name and no id, so there
        // is no second way to try it.
        QCOMPARE(output.text(),
                 QByteArray("Failed to select input source: -25\nFailed to select input source: -25\n"));
        QCOMPARE(f.log(),
                 (QStringList{"info Activated X, generation=1, target=German [no-id]",
                              "info Restored X, target=German [no-id], selected=false, actual=unavailable",
                              "info Recorded user source for X: French [xkb:fr]",
                              "debug Committed X for deactivated X: French [xkb:fr]",
                              "info Activated A, generation=3, target=German [no-id]",
                              "info Restored A, target=German [no-id], selected=false, actual=unavailable"}));
        // With no actual source to name, the HUD falls back to the name of the target.
        QCOMPARE(f.hud.shown, (QStringList{"German", "German"}));
        // A is missing from the file: its selection failed and no source could be read, so there
        // was nothing to record.
        QCOMPARE(f.trackerFile(), QStringList{"X: French [xkb:fr]"});
        QVERIFY(!f.engine->isApplyingInputMethodPolicy());
    }

    void refusedSelectionTriesTheNameThenKeepsTheMemory() {
        PolicyFixture f;
        f.settings.activationInputMethod = lastUsedPolicyValue;
        f.start();
        f.tracker->record(SavedInputMethod{"German", QStringLiteral("xkb:de")}, "X");
        f.sources.refuseStatus = -50;
        StdoutCapture output;
        runSteps(f, {"switch X", "wait 1"});
        // Both attempts resolve to the same source, the first through the id and the second
        // through the name German.
        QCOMPARE(f.selectedIds(), (QStringList{"xkb:de", "xkb:de"}));
        QCOMPARE(output.text(),
                 QByteArray("Failed to select input source: -50\nFailed to select input source: -50\n"));
        QVERIFY(
            f.log().contains("info Restored X, target=German [xkb:de], selected=false, actual=ABC [xkb:us]"));
        // The HUD names the source really in use, not the target that could not be selected.
        QCOMPARE(f.hud.shown, QStringList{"ABC"});
        // Leaving X commits what it had: its memory, not the layout that was in effect instead.
        runSteps(f, {"deactivate X", "wait 1"});
        QCOMPARE(f.trackerFile(), QStringList{"X: German [xkb:de]"});
    }

    // A remembered input method that cannot be selected for now (its framework is gone, starting or
    // refused) is kept; one the user no longer has enabled gives way to what is in use.
    void failedRestoreKeepsTheMemoryOnlyWhileTheFailureMayPass_data() {
        // The first column picks the kind of failure and the second gives the tracker line
        // expected afterwards. ABC means that the memory gave way, German that it was kept.
        QTest::addColumn<QString>("why");
        QTest::addColumn<QString>("remembered");
        QTest::newRow("removed from the enabled sources") << "removed"
                                                          << "X: ABC [xkb:us]";
        QTest::newRow("framework gone or starting") << "framework missing"
                                                    << "X: German [xkb:de]";
        QTest::newRow("no list of sources") << "no list"
                                            << "X: German [xkb:de]";
        QTest::newRow("framework refused") << "refused"
                                           << "X: German [xkb:de]";
    }
    void failedRestoreKeepsTheMemoryOnlyWhileTheFailureMayPass() {
        QFETCH(QString, why);
        QFETCH(QString, remembered);
        PolicyFixture f;
        f.settings.activationInputMethod = lastUsedPolicyValue;
        f.start();
        f.tracker->record(SavedInputMethod{"German", QStringLiteral("xkb:de")}, "X");
        // Index 1 is German. It disappears from the list in both cases, so only the flag set on
        // the next line lets the engine tell a missing framework from a source the user has
        // removed.
        if (why == u"removed" || why == u"framework missing")
            f.sources.sources.removeAt(1);
        f.sources.frameworkMissing = why == u"framework missing";
        f.sources.listUnavailable = why == u"no list";
        if (why == u"refused")
            f.sources.refuseStatus = -50;
        StdoutCapture output;
        runSteps(f, {"switch X", "wait 1"});
        // The log line is the same for all four failures. What differs is the tracker file,
        // checked next.
        QVERIFY(
            f.log().contains("info Restored X, target=German [xkb:de], selected=false, actual=ABC [xkb:us]"));
        // Checked once after the restore and again after the deactivation, because leaving X
        // commits its state and could still replace the memory at that point.
        QCOMPARE(f.trackerFile(), QStringList{remembered});
        runSteps(f, {"deactivate X", "wait 1"});
        QCOMPARE(f.trackerFile(), QStringList{remembered});
        // Only the framework's refusal is a failure to tell.
        QCOMPARE(output.text().isEmpty(), why != u"refused");
    }

    // fcitx5 reports a switch it finds while answering Tavrin's own question, before the answer: with a
    // stale poll, the learning's fresh reading would otherwise count as the user's switch as well.
    void aSwitchFoundByTheLearningsReadingIsLearnedOnce() {
        PolicyFixture f;
        f.start();
        // Makes the fake report a change while it answers a reading, so the notification reaches
        // the engine in the middle of its own question.
        f.sources.reportsOnAnswer = true;
        // Must come before the index changes: it fixes the last-heard source at ABC, so the later
        // reading has a difference to find.
        runSteps(f, {"stale"});
        // Setting the index directly sends no notification, unlike a "user" step. The engine can
        // learn of German only through its own reading.
        f.sources.currentIndex = 1; // switched by a hot key the poll has not seen yet
        runSteps(f, {"activate X", "wait 1"});
        // One line for the learning and none that says "Recorded user source": the notification
        // and the answer tell of the same switch.
        QCOMPARE(f.log(), (QStringList{"info Activated X, generation=1, target=learn-current",
                                       "info Learned current source for X: German [xkb:de]"}));
        QCOMPARE(f.hud.shown, QStringList{"German"});
        QCOMPARE(f.trackerFile(), QStringList{"X: German [xkb:de]"});
    }

    // X's restore is answered after A came to the front and ended X's guard: the switch the answer
    // reports is X's restore, not a choice of the user in A.
    void aSelectionAnsweredAfterTheNextActivationIsNoUserSwitch() {
        PolicyFixture f;
        f.settings.activationInputMethod = lastUsedPolicyValue;
        f.start();
        f.tracker->record(SavedInputMethod{"German", QStringLiteral("xkb:de")}, "X");
        f.sources.reportsOnAnswer = true;
        // X's selection is asked for by 0.07 s and answered 0.3 s later, when A has been active
        // for most of that time. The last-heard source is still ABC, so the answer brings a change
        // report with it.
        runSteps(f, {"stale", "slow 0.3", "switch X", "wait 0.07", "switch A", "wait 2"});
        const QStringList log = f.log();
        QVERIFY2(!log.join(u'\n').contains("Recorded user source"), qPrintable(log.join(u'\n')));
        // A still ends up with German, but through learning: the late selection did change the
        // source that A now uses.
        QVERIFY(log.contains("info Learned current source for A: German [xkb:de]"));
        QCOMPARE(f.trackerFile(), (QStringList{"A: German [xkb:de]", "X: German [xkb:de]"}));
    }

    void unreadableTrackerFileIsReplacedAndLastUsedLearns() {
        PolicyFixture f;
        f.settings.activationInputMethod = lastUsedPolicyValue;
        {
            // Create the file where the tracker will look for it, before the tracker exists.
            AppInputMethodTracker probe(f.folders);
            // The probe is built on the same folders as the fixture, so it gives the path the real
            // tracker will use. The block closes the file, and with it writes out its content,
            // before start() loads it.
            QFile file(probe.trackerURL());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("{ not json");
        }
        // The capture must begin before start(), because the message about the unreadable file is
        // printed while the tracker loads.
        StdoutCapture output;
        f.start();
        QVERIFY(output.text().startsWith("Failed to load input method tracker: "));
        runSteps(f, {"switch X", "wait 1"});
        // The broken file counts as having no records, so lastUsed has no target and X learns the
        // source in use. Saving that replaces the broken content with a valid file.
        QCOMPARE(f.selectedIds(), QStringList{});
        QCOMPARE(f.trackerFile(), QStringList{"X: ABC [xkb:us]"});
        QCOMPARE(f.hud.shown, QStringList{"ABC"});
    }

    void delayedStepsOfAGoneEngineDoNothing() {
        PolicyFixture f;
        f.settings.startupInputMethod = "French";
        f.settings.activationInputMethod = "German";
        f.start();
        // Leaves work of both kinds waiting: the end of the launch's guard and A's delayed
        // restore. No time passes before the engine is destroyed.
        runSteps(f, {"front X", "launch X", "switch A"});
        f.engine.reset();
        f.queue.advance(2);
        // Only the launch's French was asked for. A's German would have come from a delayed step,
        // which must not run on an engine that no longer exists.
        QCOMPARE(f.selectedIds(), QStringList{"xkb:fr"});
        QCOMPARE(f.hud.shown, QStringList{});
        // Two seconds are enough for the waiting steps to come due, so an empty queue shows that
        // they were reached and did nothing, not that they are still to come.
        QCOMPARE(f.queue.pendingCount(), std::size_t(0));
    }
};

QTEST_GUILESS_MAIN(InputMethodPolicyEngineTest)
#include "tst_InputMethodPolicyEngine.moc"
