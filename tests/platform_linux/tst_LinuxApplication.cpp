/*
 * Checks LinuxApplication against a live X server and reads the outcome from the server's own
 * window properties, over a connection separate from Qt's. main starts the session, points Qt at
 * its display through the environment and only then builds the QApplication, so the order there
 * matters. The helpers turn window and root properties into plain answers, and the tests mostly
 * poll them, since the window manager acts on requests in its own time. That connection is opened
 * once in initTestCase and shared, while each test builds its own LinuxApplication.
 */
#include "platform_linux/XServerSession.h"

#include "TavrinConfig.h"
#include "platform/linux/x11/EwmhWorkspace.h"
#include "platform/linux/x11/LinuxApplication.h"
#include "platform/linux/x11/X11Connection.h"
#include "platform/linux/xdg/DesktopEntryIndex.h"

#include <QApplication>
#include <QRasterWindow>
#include <QWidget>
#include <QtTest>
#include <csignal>
#include <cstdio>

// Tavrin's own windows and process on a real X server with openbox; Qt itself runs on that server.
class TestLinuxApplication : public QObject {
    Q_OBJECT
public:
    explicit TestLinuxApplication(XServerSession* session) : session_(session) {}

private:
    // Borrowed from main, where the session is declared before the test object and so outlives it.
    XServerSession* session_;
    std::unique_ptr<X11Connection> x11_;

    // A missing property reads as an empty list, so a window without any state counts as skipping
    // nothing.
    QList<uint32_t> wmState(const QWindow& window) {
        return x11_->valuesProperty(xcb_window_t(window.winId()), x11_->atom("_NET_WM_STATE"), XCB_ATOM_ATOM)
            .value_or(QList<uint32_t>());
    }
    bool skipsTaskbarAndPager(const QWindow& window) {
        const QList<uint32_t> state = wmState(window);
        return state.contains(x11_->atom("_NET_WM_STATE_SKIP_TASKBAR")) &&
               state.contains(x11_->atom("_NET_WM_STATE_SKIP_PAGER"));
    }
    // Not the negation of skipsTaskbarAndPager: with just one of the two states set both helpers
    // answer false, so a half-applied change satisfies neither.
    bool skipsNeither(const QWindow& window) {
        const QList<uint32_t> state = wmState(window);
        return !state.contains(x11_->atom("_NET_WM_STATE_SKIP_TASKBAR")) &&
               !state.contains(x11_->atom("_NET_WM_STATE_SKIP_PAGER"));
    }
    // The window manager lists the windows it manages on the root window, so this tells that it
    // has taken the window over, which Qt's own visible flag cannot tell.
    bool isManaged(const QWindow& window) {
        return x11_->valuesProperty(x11_->rootWindow(), x11_->atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW)
            .value_or(QList<uint32_t>())
            .contains(uint32_t(window.winId()));
    }
    xcb_window_t activeWindow() {
        const auto active =
            x11_->valuesProperty(x11_->rootWindow(), x11_->atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
        // A missing property, an empty one and a stored zero all come out as XCB_WINDOW_NONE.
        return active && !active->isEmpty() ? active->first() : xcb_window_t(XCB_WINDOW_NONE);
    }
    // Another application in front: an xterm, activated as a pager would.
    bool focusAnotherApplication() {
        const xcb_window_t before = activeWindow();
        session_->start({QStringLiteral("xterm"), QStringLiteral("-class"), QStringLiteral("Other")});
        // Having no active window also differs from before, hence the second condition: a gap
        // between two focused windows must not count as the xterm being in front.
        return QTest::qWaitFor([&] { return activeWindow() != before && activeWindow() != XCB_WINDOW_NONE; },
                               15000);
    }
    static std::unique_ptr<QRasterWindow> makeWindow(const QString& title) {
        auto window = std::make_unique<QRasterWindow>();
        window->setTitle(title);
        window->resize(300, 200);
        return window;
    }

private Q_SLOTS:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        x11_ = std::make_unique<X11Connection>(session_->display());
        QVERIFY(x11_->isConnected());
    }

    void identityAndMenu() {
        LinuxApplication application(x11_.get());
        QCOMPARE(application.bundleIdentifier(), std::optional<QString>(QStringLiteral("app.tavrin.Tavrin")));
        QCOMPARE(application.mainMenu(), nullptr);
        auto* menu = reinterpret_cast<MenuModel*>(this); // only stored and handed back, never used
        application.setMainMenu(menu);
        QCOMPARE(application.mainMenu(), menu);
    }

    // The policy is set before the window is shown here; policyChangeReachesWindowsOnScreen covers
    // windows that are already mapped.
    void accessoryWindowsStayOutOfTaskbarAndPager() {
        LinuxApplication application(x11_.get());
        application.setActivationPolicy(ActivationPolicy::accessory);
        auto window = makeWindow(QStringLiteral("accessory"));
        window->show();
        QTRY_VERIFY(isManaged(*window));
        QTRY_VERIFY(skipsTaskbarAndPager(*window));

        // Hidden and shown again under the other policy. The window manager lets go of it first: until
        // then its client list still names the window, and the check below would pass on the old map.
        window->hide();
        QTRY_VERIFY(!isManaged(*window));
        application.setActivationPolicy(ActivationPolicy::regular);
        window->show();
        QTRY_VERIFY(isManaged(*window));
        QTRY_VERIFY(skipsNeither(*window));
    }

    // Tavrin's windows are widgets; their windows are made by QWidget, not by the caller.
    void accessoryWidgetWindows() {
        LinuxApplication application(x11_.get());
        application.setActivationPolicy(ActivationPolicy::accessory);
        QWidget widget;
        widget.resize(300, 200);
        widget.show();
        // show() creates the QWindow behind the widget; the dereferences below need it to exist.
        QVERIFY(widget.windowHandle());
        QTRY_VERIFY(isManaged(*widget.windowHandle()));
        QTRY_VERIFY(skipsTaskbarAndPager(*widget.windowHandle()));
    }

    void policyChangeReachesWindowsOnScreen() {
        LinuxApplication application(x11_.get());
        auto window = makeWindow(QStringLiteral("regular"));
        window->show();
        QTRY_VERIFY(isManaged(*window));
        // No policy has been set yet, so this also pins the default: windows appear in both
        // taskbar and pager.
        QVERIFY(skipsNeither(*window));
        application.setActivationPolicy(ActivationPolicy::accessory);
        QTRY_VERIFY(skipsTaskbarAndPager(*window));
        application.setActivationPolicy(ActivationPolicy::regular);
        QTRY_VERIFY(skipsNeither(*window));
    }

    void otherWindowKindsAreLeftAlone() {
        LinuxApplication application(x11_.get());
        application.setActivationPolicy(ActivationPolicy::accessory);
        auto tool = makeWindow(QStringLiteral("tool"));
        tool->setFlag(Qt::Tool);
        tool->show();
        QTRY_VERIFY(isManaged(*tool));
        // Looked at once the window is managed: an earlier look could find no states at all and
        // pass for the wrong reason.
        QVERIFY(!wmState(*tool).contains(x11_->atom("_NET_WM_STATE_SKIP_PAGER")));
    }

    void presentedWindowIsBroughtToTheFront() {
        // The index is given an empty list, so the name expected below is the class handed to
        // xterm with -class.
        DesktopEntryIndex entries(QStringList{});
        EwmhWorkspace workspace(x11_.get(), &entries, QStringLiteral(TAVRIN_APP_ID));
        LinuxApplication application(x11_.get());
        QVERIFY(focusAnotherApplication());
        QTRY_COMPARE(workspace.frontmostApplication(), std::optional<QString>(QStringLiteral("Other")));

        // A window shown right after the request.
        application.activateIgnoringOtherApps();
        auto window = makeWindow(QStringLiteral("settings"));
        window->show();
        QTRY_COMPARE(activeWindow(), xcb_window_t(window->winId()));
        QTRY_COMPARE(workspace.frontmostApplication(), std::optional<QString>(QStringLiteral(TAVRIN_APP_ID)));

        // A window that is already on screen.
        QVERIFY(focusAnotherApplication());
        application.activateIgnoringOtherApps();
        // The window was never hidden, so this cannot rely on the focus that a newly mapped window
        // gets.
        window->show();
        QTRY_COMPARE(activeWindow(), xcb_window_t(window->winId()));
    }

    void terminationSignalQuitsTheEventLoop_data() {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
    }

    void terminationSignalQuitsTheEventLoop() {
        QFETCH(int, signalNumber);
        // Has to be alive when the signal is raised: by default either signal ends the process,
        // and the checks below would never run.
        LinuxApplication application(x11_.get());
        QSignalSpy aboutToQuit(qApp, &QCoreApplication::aboutToQuit);
        // Raised from a zero timer so that it arrives while exec() is running; a quit before the
        // loop starts would be lost.
        QTimer::singleShot(0, [signalNumber] { std::raise(signalNumber); });
        QTimer::singleShot(10000, [] { QCoreApplication::exit(1); }); // only if the signal is lost
        // A quit by signal gives 0 and the fallback timer gives 1, so the exit code tells the two
        // apart.
        QCOMPARE(QCoreApplication::exec(), 0);
        QCOMPARE(aboutToQuit.count(), 1);
    }
};

int main(int argc, char** argv) {
    // Declared first and so destroyed last: the X server has to outlive the QApplication and the
    // test connected to it.
    XServerSession session;
    if (!session.error().isEmpty() || !session.startWindowManager()) {
        std::fprintf(stderr, "No X server with a window manager: %s\n", qPrintable(session.error()));
        return 1;
    }
    // Both variables must be set before the QApplication is constructed, which is when Qt loads
    // its platform plugin and opens the display. An inherited QT_QPA_PLATFORM is overwritten.
    qputenv("DISPLAY", session.display());
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    TestLinuxApplication test(&session);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_LinuxApplication.moc"
