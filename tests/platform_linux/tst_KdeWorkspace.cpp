/*
 * Feeds KWinWorkspace the signals that a script running in KWin would cause, and compares what the
 * workspace announces as short lines of text. Session holds the whole chain: reports emitted by
 * hand, desktop entries from fixture folders, and a fake queue whose time the test moves with
 * advance(). Most cases replay a start, throw away its events with takeEvents(), then emit a few
 * more reports and compare the new events. The order of the reports and the time let pass between
 * them are the real input, so a moved line changes what a case tests.
 */
#include "platform/linux/kde/KWinWorkspace.h"
#include "platform/linux/xdg/DesktopEntryIndex.h"

#include "fakes/FakeLogger.h"
#include "fakes/FakeMainQueue.h"

#include <QtTest>
#include <unistd.h>

using Window = KWinWindowReports::Window;
using Output = KWinWindowReports::Output;

namespace {
const QString fixtures = QStringLiteral(TAVRIN_FIXTURES_DIR);
const QString ownId = QStringLiteral("app.tavrin.Tavrin");
const Output screen{QStringLiteral("Virtual-1"), QRect(0, 0, 1920, 1080)};

// The key is what ties a window's reports together: windowRemoved() carries nothing else. With
// both names left empty the window has no application id at all.
Window window(const char* key, const char* desktopFileName, const char* resourceClass = "", int pid = 100) {
    return {QString::fromUtf8(key), QString::fromUtf8(desktopFileName), QString::fromUtf8(resourceClass),
            pid};
}

// The workspace on reports that the test makes as KWin's script would, with its events as text.
struct Session {
    // Members are built in the order they stand here, and the workspace takes reports, entries and
    // queue, so it has to come after them. On the way out it is destroyed before them.
    FakeLogger logger;
    FakeMainQueue queue;
    KWinWindowReports reports{logger};
    DesktopEntryIndex entries{{fixtures + QStringLiteral("/data-home/applications"),
                               fixtures + QStringLiteral("/data-system/applications")}};
    KWinWorkspace workspace{reports, entries, queue, ownId};
    QStringList events;

    Session() {
        // Makes one slot per signal, writing for example "launched Bar", or "activated -" for an
        // application without an id. The slots keep a pointer to this Session, so it has to stay
        // where it was built.
        const auto record = [this](const char* what) {
            return [this, what](const std::optional<QString>& id) {
                events.append(QString::fromUtf8(what) + u' ' + id.value_or(QStringLiteral("-")));
            };
        };
        QObject::connect(&workspace, &Workspace::applicationLaunched, record("launched"));
        QObject::connect(&workspace, &Workspace::applicationActivated, record("activated"));
        QObject::connect(&workspace, &Workspace::applicationDeactivated, record("deactivated"));
        // Reads the application in front while the signal is being delivered, so the text also
        // proves that the state was set before the answer was announced.
        QObject::connect(&workspace, &Workspace::answered, [this] {
            events.append(QStringLiteral("answered, in front: ") +
                          workspace.frontmostApplication().value_or(QStringLiteral("-")));
        });
    }

    // The script's first reports: the windows there, then the active one.
    void start(const QList<Window>& windows, const Window& active) {
        Q_EMIT reports.scriptStarted(QStringLiteral("tavrin-focus-1"));
        // The flag true marks a window that was there before the script; the cases that pass false
        // are about windows opened later.
        for (const Window& each : windows)
            Q_EMIT reports.windowAdded(each, true);
        Q_EMIT reports.windowActivated(active, screen);
        // Lets waits begun by the start run out here, so that they cannot add events in the middle
        // of a test's own steps.
        queue.advance(1);
    }

    // Empties the list as it returns it, so each comparison covers just what happened since the
    // last call.
    QStringList takeEvents() { return std::exchange(events, {}); }
};
} // namespace

// Lets a QVariant hold a Window, which the test tables need for their columns. The macro belongs
// at global scope, hence its place after the unnamed namespace.
Q_DECLARE_METATYPE(KWinWindowReports::Window)

class TestKdeWorkspace : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The script's first report of the active window, or of none, is the workspace's first answer: once,
    // after the activation it brings.
    void theFirstReportOfTheActiveWindowAnswers_data() {
        QTest::addColumn<bool>("withActiveWindow");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("a window in front") << true << QStringList{"activated Bar", "answered, in front: Bar"};
        // With nothing in front there is no activation to tell, but the answer still comes:
        // "nobody" is a valid answer, unlike not knowing yet.
        QTest::newRow("nothing in front") << false << QStringList{"answered, in front: -"};
    }
    void theFirstReportOfTheActiveWindowAnswers() {
        QFETCH(bool, withActiveWindow);
        QFETCH(QStringList, events);
        Session session;
        QVERIFY(!session.workspace.hasAnswered());
        Q_EMIT session.reports.scriptStarted(QStringLiteral("tavrin-focus-1"));
        Q_EMIT session.reports.windowAdded(window("2", "Bar"), true);
        // A started script and a listed window do not settle which window is active, so the
        // workspace must still count as not having answered.
        QVERIFY(!session.workspace.hasAnswered());
        if (withActiveWindow)
            Q_EMIT session.reports.windowActivated(window("2", "Bar"), screen);
        else
            Q_EMIT session.reports.activeWindowCleared();
        // The queue has not been advanced, so the answer must come during the report itself and
        // not after a wait.
        QVERIFY(session.workspace.hasAnswered());
        QCOMPARE(session.takeEvents(), events);
        Q_EMIT session.reports.windowActivated(window("2", "Bar"), screen);
        Q_EMIT session.reports.scriptStarted(
            QStringLiteral("tavrin-focus-1")); // KWin restarted: nothing to wait for any more
        Q_EMIT session.reports.activeWindowCleared();
        session.queue.advance(1);
        // Looks for the word alone, because the other events differ by row: after "nothing in
        // front", the activation above is Bar's first and does add an event.
        QVERIFY(!session.takeEvents().join(u' ').contains(QStringLiteral("answered")));
    }

    void windowsAtStartAreNoLaunches() {
        Session session;
        session.start({window("1", "Foo"), window("2", "Bar")}, window("2", "Bar"));
        QCOMPARE(session.takeEvents(), (QStringList{"activated Bar", "answered, in front: Bar"}));
        QCOMPARE(session.workspace.frontmostApplication(), std::optional<QString>(QStringLiteral("Bar")));

        // Going straight from one application to another needs no time to pass: the old one is
        // deactivated and the new one activated within this one report.
        Q_EMIT session.reports.windowActivated(window("1", "Foo"), screen);
        QCOMPARE(session.takeEvents(),
                 (QStringList{QStringLiteral("deactivated Bar"), QStringLiteral("activated Foo")}));
    }

    void firstWindowOfAnApplicationIsItsLaunch() {
        Session session;
        session.start({window("1", "Foo")}, window("1", "Foo"));
        session.takeEvents();

        // Activated within the grace: the launch comes first, the application already in front.
        Q_EMIT session.reports.windowAdded(window("2", "Bar"), false);
        // Stays inside the grace, so the launch of Bar is still being held back when its
        // activation arrives.
        session.queue.advance(0.1);
        Q_EMIT session.reports.windowActivated(window("2", "Bar"), screen);
        QCOMPARE(session.takeEvents(),
                 (QStringList{QStringLiteral("launched Bar"), QStringLiteral("deactivated Foo"),
                              QStringLiteral("activated Bar")}));
        // The activation has already brought the launch out. Letting the rest of the grace pass
        // must not report it a second time.
        session.queue.advance(1);
        QCOMPARE(session.takeEvents(), QStringList());

        // A second window of a running application, and one left in the background.
        Q_EMIT session.reports.windowAdded(window("3", "Bar"), false);
        Q_EMIT session.reports.windowAdded(window("4", "Baz"), false);
        // Bar already runs with window 2, so window 3 is no launch. Baz is new and not activated,
        // so its launch comes when the grace has run out.
        session.queue.advance(KWinWorkspace::launchGraceSeconds);
        QCOMPARE(session.takeEvents(), QStringList{QStringLiteral("launched Baz")});

        // Closed and opened again: launched again.
        Q_EMIT session.reports.windowRemoved(QStringLiteral("4"));
        // Window 4 was the one window Baz had, so its removal ended the application and window 5
        // counts as a first window again.
        Q_EMIT session.reports.windowAdded(window("5", "Baz"), false);
        session.queue.advance(KWinWorkspace::launchGraceSeconds);
        QCOMPARE(session.takeEvents(), QStringList{QStringLiteral("launched Baz")});
    }

    // KWin 5.27 reports a new Wayland window's activation before the window itself.
    void aWindowActivatedBeforeItIsAddedIsNew_data() {
        QTest::addColumn<QList<Window>>("running");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("first window of its application")
            << QList<Window>{window("1", "Foo")}
            << QStringList{"launched Bar", "deactivated Foo", "activated Bar"};
        // Window 2 already belongs to Bar, so window 3 may bring the change of focus but no
        // launch, although its key is unknown when it is activated.
        QTest::newRow("another window of a running application")
            << QList<Window>{window("1", "Foo"), window("2", "Bar")}
            << QStringList{"deactivated Foo", "activated Bar"};
    }
    void aWindowActivatedBeforeItIsAddedIsNew() {
        QFETCH(QList<Window>, running);
        QFETCH(QStringList, events);
        Session session;
        session.start(running, window("1", "Foo"));
        session.takeEvents();

        Q_EMIT session.reports.windowActivated(window("3", "Bar"), screen);
        Q_EMIT session.reports.windowAdded(window("3", "Bar"), false);
        // Time passes after the late windowAdded() too, so that a second launch or activation
        // coming from it would show up in the comparison.
        session.queue.advance(1);
        QCOMPARE(session.takeEvents(), events);
    }

    void aShortGapWithoutActiveWindowDeactivatesNobody() {
        Session session;
        session.start({window("1", "Foo"), window("2", "Foo")}, window("1", "Foo"));
        session.takeEvents();

        Q_EMIT session.reports.activeWindowCleared();
        // Half the gap passes with no active window, then another window of Foo takes over. The
        // pending deactivation has to be dropped, or it would come out during the second that
        // follows.
        session.queue.advance(KWinWorkspace::focusGapSeconds / 2);
        Q_EMIT session.reports.windowActivated(window("2", "Foo"), screen);
        session.queue.advance(1);
        QCOMPARE(session.takeEvents(), QStringList());

        Q_EMIT session.reports.activeWindowCleared();
        // This time nothing takes over before the gap is full, so Foo is deactivated and nobody is
        // in front.
        session.queue.advance(KWinWorkspace::focusGapSeconds);
        QCOMPARE(session.takeEvents(), QStringList{QStringLiteral("deactivated Foo")});
        QCOMPARE(session.workspace.frontmostApplication(), std::nullopt);
    }

    void applicationIds_data() {
        QTest::addColumn<Window>("reported");
        QTest::addColumn<QString>("event");

        // Both names are given here: the desktop-file name wins over the class "gtk".
        QTest::newRow("desktop-file name")
            << window("7", "org.example.Gtk", "gtk") << QStringLiteral("activated org.example.Gtk");
        QTest::newRow("resource class through StartupWMClass")
            << window("7", "", "SuperEditor") << QStringLiteral("activated org.example.Editor");
        QTest::newRow("resource class as the entry id, any case")
            << window("7", "", "XTerm") << QStringLiteral("activated xterm");
        // A class that matches no entry is used as the id just as it was reported.
        QTest::newRow("class without an entry") << window("7", "", "Foo") << QStringLiteral("activated Foo");
        QTest::newRow("no id at all") << window("7", "", "") << QStringLiteral("activated -");
        // This window carries the test's own process id, and the result is ownId instead of the
        // class "tavrin".
        QTest::newRow("Tavrin's own window")
            << window("7", "", "tavrin", int(::getpid())) << QStringLiteral("activated ") + ownId;
    }

    void applicationIds() {
        QFETCH(Window, reported);
        QFETCH(QString, event);
        Session session;
        // The reported window is there from the start, so activating it later brings no launch and
        // the two expected events are the whole result.
        session.start({window("1", "Qux"), reported}, window("1", "Qux"));
        session.takeEvents();
        Q_EMIT session.reports.windowActivated(reported, screen);
        QCOMPARE(session.takeEvents(), (QStringList{QStringLiteral("deactivated Qux"), event}));
    }

    // Both windows have the same missing id. Comparing ids alone would find no change between
    // them, yet going from one to the other must be told as a change of application.
    void windowsWithoutIdAreEachTheirOwnApplication() {
        Session session;
        session.start({window("1", ""), window("2", "")}, window("1", ""));
        session.takeEvents();
        Q_EMIT session.reports.windowActivated(window("2", ""), screen);
        QCOMPARE(session.takeEvents(),
                 (QStringList{QStringLiteral("deactivated -"), QStringLiteral("activated -")}));
    }

    void activeOutputFollowsTheActiveWindow() {
        Session session;
        QCOMPARE(session.workspace.activeOutput(), std::nullopt);
        session.start({window("1", "Foo")}, window("1", "Foo"));
        QCOMPARE(session.workspace.activeOutput(), std::optional<Output>(screen));
        // An output without a name, directly to the right of the first one: it begins at x = 1920,
        // where the 1920 wide screen ends.
        const Output right{QString(), QRect(1920, 0, 1280, 1024)};
        // The same window of the same application is reported again on another output, so the
        // output must be taken over even when nothing changes in front.
        Q_EMIT session.reports.windowActivated(window("1", "Foo"), right);
        QCOMPARE(session.workspace.activeOutput(), std::optional<Output>(right));
    }

    // KWin restarted or the script was loaded again: it lists the same windows afresh.
    void restartedScriptChangesNothing() {
        Session session;
        session.start({window("1", "Foo"), window("2", "Bar")}, window("1", "Foo"));
        session.takeEvents();
        session.start({window("1", "Foo"), window("2", "Bar")}, window("1", "Foo"));
        QCOMPARE(session.takeEvents(), QStringList());
        // Bar must still be known as running after the second listing, or this further window
        // would be announced as a launch.
        Q_EMIT session.reports.windowAdded(window("3", "Bar"), false);
        session.queue.advance(1);
        QCOMPARE(session.takeEvents(), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestKdeWorkspace)
#include "tst_KdeWorkspace.moc"
