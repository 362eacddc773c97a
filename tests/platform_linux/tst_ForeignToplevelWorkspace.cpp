/*
 * Drives ForeignToplevelWorkspace without a compositor by emitting the toplevel list's signals,
 * and checks the application events that come out. Time is a fake queue that moves only when a
 * test calls advance(), so grace times and focus gaps are exact and cost no waiting. init() builds
 * the queue, connection, list and index for every test and data row; the test then starts the
 * workspace through startWorkspace() or startWith(), and cleanup() deletes everything. Events
 * gather in events_ as strings such as "launched Foo", with "-" for an application without an id.
 */
#include "fakes/FakeMainQueue.h"
#include "platform/linux/wayland/WaylandConnection.h"
#include "platform/linux/wlroots/ForeignToplevelList.h"
#include "platform/linux/wlroots/ForeignToplevelWorkspace.h"
#include "platform/linux/xdg/DesktopEntryIndex.h"

#include <QtTest>

using Toplevel = ForeignToplevelList::Toplevel;

namespace {
// A compositor's report of one toplevel, as the list hands it on after `done`.
Toplevel toplevel(quint64 id, const char* appId, bool isActivated, const char* output = "HEADLESS-1") {
    return {id, QString::fromUtf8(appId), isActivated, QString::fromUtf8(output)};
}
} // namespace

// The workspace's reading of the toplevel list, fed through the list's own signals; the list itself
// has no compositor here.
class TestForeignToplevelWorkspace : public QObject {
    Q_OBJECT
private:
    FakeMainQueue* queue_ = nullptr;
    WaylandConnection* connection_ = nullptr;
    ForeignToplevelList* list_ = nullptr;
    DesktopEntryIndex* entries_ = nullptr;
    // Null until a test starts it, unlike the objects above, which init() creates.
    ForeignToplevelWorkspace* workspace_ = nullptr;
    QStringList events_;
    QTemporaryDir applications_;

    void report(const Toplevel& toplevel) { Q_EMIT list_->toplevelChanged(toplevel); }
    void close(quint64 id) { Q_EMIT list_->toplevelClosed(id); }

    // Connects straight after construction, so events caused by the first report() are already
    // recorded.
    void startWorkspace() {
        workspace_ = new ForeignToplevelWorkspace(list_, entries_, *queue_);
        const auto record = [this](const char* what) {
            return [this, what](const std::optional<QString>& id) {
                events_.append(QString::fromLatin1(what) + u' ' + id.value_or(QStringLiteral("-")));
            };
        };
        connect(workspace_, &Workspace::applicationLaunched, this, record("launched"));
        connect(workspace_, &Workspace::applicationActivated, this, record("activated"));
        connect(workspace_, &Workspace::applicationDeactivated, this, record("deactivated"));
    }

    // A workspace that has seen these toplevels come, and forgot the events they gave.
    void startWith(const QList<Toplevel>& toplevels) {
        startWorkspace();
        for (const Toplevel& toplevel : toplevels)
            report(toplevel);
        // A second of fake time lets delayed launches and focus gaps run out, so their events are
        // thrown away here and do not turn up in the test proper.
        queue_->advance(1);
        events_.clear();
    }

    // Foo (one toplevel) in front of Bar (one toplevel).
    void startWithFooInFront() { startWith({toplevel(1, "Bar", false), toplevel(2, "Foo", true)}); }

    // Empties the record as it returns it, so the next check sees only later events.
    QStringList takeEvents() { return std::exchange(events_, {}); }

private Q_SLOTS:
    void initTestCase() {
        // Keeps the connection from joining the desktop session the tests are run from; init()
        // verifies that it is not connected.
        qunsetenv("WAYLAND_DISPLAY");
        QVERIFY(applications_.isValid());
        QFile entry(applications_.filePath(QStringLiteral("org.example.Editor.desktop")));
        QVERIFY(entry.open(QIODevice::WriteOnly));
        // Maps the app id editor-bin to org.example.Editor. Other app ids used here, such as Foo
        // and Bar, have no entry and stand for themselves.
        entry.write(
            "[Desktop Entry]\nType=Application\nName=Editor\nExec=editor\nStartupWMClass=editor-bin\n");
    }

    void init() {
        queue_ = new FakeMainQueue;
        connection_ = new WaylandConnection;
        QVERIFY(!connection_->isConnected());
        list_ = new ForeignToplevelList(connection_);
        entries_ = new DesktopEntryIndex({applications_.path()});
        events_.clear();
    }

    void cleanup() {
        // The workspace goes first because it was given the list, the index and the queue; the
        // list in turn goes before its connection.
        delete workspace_;
        // Without this, a test that ended before starting a workspace would make the next
        // cleanup() delete the old one twice.
        workspace_ = nullptr;
        delete entries_;
        delete list_;
        delete connection_;
        delete queue_;
    }

    void firstActivation() {
        startWorkspace();
        QCOMPARE(workspace_->frontmostApplication(), std::nullopt);
        report(toplevel(1, "Foo", true));
        queue_->advance(1);
        // One report of an active newcomer gives both events, the launch ahead of the activation.
        QCOMPARE(takeEvents(), (QStringList{"launched Foo", "activated Foo"}));
        QCOMPARE(workspace_->frontmostApplication(), QStringLiteral("Foo"));
        QCOMPARE(workspace_->frontmostOutput(), QStringLiteral("HEADLESS-1"));
    }

    // Compositors report a switch as two toplevels' states in either order, in one go or apart.
    void switchIsReportedOnce_data() {
        QTest::addColumn<bool>("newFirst");
        QTest::addColumn<double>("pause"); // between the two reports
        QTest::newRow("new one activated first") << true << 0.0;
        QTest::newRow("old one deactivated first") << false << 0.0;
        // For 0.1 seconds no toplevel is active, yet the outcome must be the same single pair of
        // events as in the other rows.
        QTest::newRow("old one deactivated, new one a moment later") << false << 0.1;
    }

    void switchIsReportedOnce() {
        QFETCH(bool, newFirst);
        QFETCH(double, pause);
        // Bar sits on another output, so the switch also has to move the frontmost output.
        startWith({toplevel(1, "Foo", true), toplevel(2, "Bar", false, "HDMI-A-1")});
        QCOMPARE(workspace_->frontmostApplication(), QStringLiteral("Foo"));
        // Created after the setup, so the output change caused by Foo's first activation is not
        // counted.
        QSignalSpy outputs(workspace_, &ForeignToplevelWorkspace::frontmostOutputChanged);

        const Toplevel barActive = toplevel(2, "Bar", true, "HDMI-A-1");
        const Toplevel fooInactive = toplevel(1, "Foo", false);
        report(newFirst ? barActive : fooInactive);
        queue_->advance(pause);
        report(newFirst ? fooInactive : barActive);
        queue_->advance(1);
        QCOMPARE(takeEvents(), (QStringList{"deactivated Foo", "activated Bar"}));
        QCOMPARE(workspace_->frontmostApplication(), QStringLiteral("Bar"));
        // Exactly one change: an empty output announced between the two reports would make it two.
        QCOMPARE(outputs.size(), 1);
        QCOMPARE(outputs.first().first().toString(), QStringLiteral("HDMI-A-1"));
    }

    void toplevelsOfOneApplication() {
        startWithFooInFront();
        // For a moment both Foo toplevels are active, since the new one is reported before the old
        // one lets go.
        report(toplevel(3, "Foo", true));
        report(toplevel(2, "Foo", false));
        queue_->advance(1);
        QCOMPARE(takeEvents(), QStringList()); // a second window is no launch, and no switch

        report(toplevel(2, "Foo", true));
        report(toplevel(3, "Foo", false));
        queue_->advance(1);
        QCOMPARE(takeEvents(), QStringList());
        QCOMPARE(workspace_->frontmostApplication(), QStringLiteral("Foo"));
    }

    void newApplicationLaunchesBeforeItsActivation() {
        startWithFooInFront();
        // Baz first appears inactive, which alone looks like a launch in the background. Turning
        // active 0.1 seconds later must still leave its launch ahead of the switch.
        report(toplevel(3, "Baz", false));
        queue_->advance(0.1);
        report(toplevel(3, "Baz", true));
        report(toplevel(2, "Foo", false));
        queue_->advance(1);
        QCOMPARE(takeEvents(), (QStringList{"launched Baz", "deactivated Foo", "activated Baz"}));
    }

    void launchInTheBackground() {
        startWithFooInFront();
        report(toplevel(3, "Baz", false));
        // Stops 0.01 seconds short of the grace time, when nothing may be reported yet; the next
        // 0.02 seconds carry the clock just past it.
        queue_->advance(ForeignToplevelWorkspace::launchGraceSeconds - 0.01);
        QCOMPARE(takeEvents(), QStringList());
        queue_->advance(0.02);
        QCOMPARE(takeEvents(), QStringList{"launched Baz"});
        // The launch has been reported already, so coming forward now gives only the switch.
        report(toplevel(3, "Baz", true));
        report(toplevel(2, "Foo", false));
        queue_->advance(1);
        QCOMPARE(takeEvents(), (QStringList{"deactivated Foo", "activated Baz"}));
    }

    void closingTheActiveToplevel_data() {
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("anotherFooComesForward");
        QTest::addColumn<bool>("barComesForward");
        QTest::newRow("another of its application comes forward") << QStringList() << true << false;
        QTest::newRow("another application comes forward")
            << QStringList{"deactivated Foo", "activated Bar"} << false << true;
        QTest::newRow("nothing comes forward") << QStringList{"deactivated Foo"} << false << false;
    }

    void closingTheActiveToplevel() {
        QFETCH(QStringList, expected);
        QFETCH(bool, anotherFooComesForward);
        QFETCH(bool, barComesForward);
        // Toplevel 2 is a second, inactive Foo, so closing 3 does not end the application; only
        // the focus decides what is reported.
        startWith({toplevel(1, "Bar", false), toplevel(2, "Foo", false), toplevel(3, "Foo", true)});

        close(3);
        if (anotherFooComesForward)
            report(toplevel(2, "Foo", true));
        if (barComesForward)
            report(toplevel(1, "Bar", true));
        queue_->advance(ForeignToplevelWorkspace::focusGapSeconds / 2);
        // Checked only when nothing comes forward, because the other rows may report their switch
        // within the gap. Nothing is lost by taking the events here, as the list must be empty.
        if (!anotherFooComesForward && !barComesForward)
            QCOMPARE(takeEvents(), QStringList()); // a focus gap, so far
        queue_->advance(1);
        QCOMPARE(events_, expected);
        QCOMPARE(workspace_->frontmostApplication(), anotherFooComesForward
                                                         ? std::optional(QStringLiteral("Foo"))
                                                     : barComesForward ? std::optional(QStringLiteral("Bar"))
                                                                       : std::nullopt);
        // The output is empty exactly when no application is in front.
        QCOMPARE(workspace_->frontmostOutput().isEmpty(), !anotherFooComesForward && !barComesForward);
    }

    void appIdsResolveLikeWindowClasses_data() {
        QTest::addColumn<QString>("appId");
        QTest::addColumn<std::optional<QString>>("expected");
        QTest::newRow("StartupWMClass")
            << QStringLiteral("editor-bin") << std::optional(QStringLiteral("org.example.Editor"));
        QTest::newRow("entry id in another case")
            << QStringLiteral("ORG.EXAMPLE.EDITOR") << std::optional(QStringLiteral("org.example.Editor"));
        QTest::newRow("no entry: the app id")
            << QStringLiteral("Foo") << std::optional(QStringLiteral("Foo"));
        // A missing app id gives no application id, not an empty one.
        QTest::newRow("no app id: no application id") << QString() << std::optional<QString>();
    }

    void appIdsResolveLikeWindowClasses() {
        QFETCH(QString, appId);
        QFETCH(std::optional<QString>, expected);
        startWorkspace();
        std::optional<QString> activated;
        connect(workspace_, &Workspace::applicationActivated, this,
                [&](const std::optional<QString>& id) { activated = id; });
        report({7, appId, true, {}});
        queue_->advance(1);
        // In the row without an app id, `activated` is empty whether or not the signal came. The
        // count of two, a launch and an activation, shows that it did.
        QCOMPARE(events_.size(), 2);
        QCOMPARE(activated, expected);
        QCOMPARE(workspace_->frontmostApplication(), expected);
    }

    // Two windows without an app id are two applications, each known only by its window.
    void toplevelsWithoutAppIdAreApplicationsOfTheirOwn() {
        startWith({toplevel(1, "", true), toplevel(2, "", false)});
        report(toplevel(2, "", true));
        report(toplevel(1, "", false));
        queue_->advance(1);
        // The events look alike, but their presence is the point: if both windows counted as one
        // application, moving between them would give none.
        QCOMPARE(takeEvents(), (QStringList{"deactivated -", "activated -"}));
    }

    void compositorGoneForgetsEverything() {
        startWithFooInFront();
        Q_EMIT list_->finished();
        queue_->advance(1);
        // Foo was in front, yet no deactivation is reported: the state is dropped silently, and
        // only the getters show it.
        QCOMPARE(takeEvents(), QStringList());
        QCOMPARE(workspace_->frontmostApplication(), std::nullopt);
        QCOMPARE(workspace_->frontmostOutput(), QString());
    }
};

QTEST_GUILESS_MAIN(TestForeignToplevelWorkspace)
#include "tst_ForeignToplevelWorkspace.moc"
