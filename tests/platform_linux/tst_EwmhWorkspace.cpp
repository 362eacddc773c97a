/*
 * Checks how EwmhWorkspace turns the window manager's root window properties into launched,
 * activated and deactivated signals. initTestCase() starts one X server with a window manager for
 * the whole run, and desk_ acts on it as an independent client, while each test opens a further
 * connection for its own workspace. record() gathers the signals as strings in events_, which
 * init() empties before every test and data row. Changes travel through the server and arrive
 * later, so the tests wait with Qt's retrying checks. cleanup() waits for an empty client list so
 * that no window leaks into the next test's baseline.
 */
#include "platform_linux/XServerSession.h"

#include "platform/linux/x11/EwmhWorkspace.h"
#include "platform/linux/x11/X11Connection.h"
#include "platform/linux/xdg/DesktopEntryIndex.h"

#include <QSysInfo>
#include <QtTest>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {
const QString ownId = QStringLiteral("app.tavrin.Tavrin");

// Gives strings such as "activated:Foo", or "launched:none" for an application without an id, so
// that a whole sequence can be compared as one list.
QString describe(const char* event, const std::optional<QString>& id) {
    return QString::fromLatin1(event) + QLatin1Char(':') + id.value_or(QStringLiteral("none"));
}

// Everything printed on standard output while it lives.
class StandardOutputCapture {
public:
    // The duplicate keeps the real standard output reachable while descriptor 1 points at the
    // temporary file.
    StandardOutputCapture() : file_(std::tmpfile()), saved_(::dup(STDOUT_FILENO)) {
        // Text still buffered from before belongs to the old target; without this flush it would
        // end up in the capture.
        std::fflush(stdout);
        ::dup2(::fileno(file_), STDOUT_FILENO);
    }
    ~StandardOutputCapture() { restore(); }
    QString text() {
        // Restoring first also flushes what was printed into the file; reading earlier could miss
        // text still held in the stdio buffer.
        restore();
        // The redirected descriptor shares its offset with file_, so after the writes the position
        // is at the end.
        std::rewind(file_);
        QByteArray bytes;
        char buffer[1024];
        while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, file_))
            bytes.append(buffer, qsizetype(n));
        return QString::fromUtf8(bytes);
    }

private:
    void restore() {
        // Makes a second call harmless: text() restores, and the destructor then finds nothing
        // left to do.
        if (saved_ < 0)
            return;
        // Must come before dup2, while descriptor 1 still leads to the temporary file.
        std::fflush(stdout);
        ::dup2(saved_, STDOUT_FILENO);
        ::close(saved_);
        saved_ = -1;
    }
    std::FILE* file_;
    // The real standard output, or -1 once it has been put back.
    int saved_;
};
} // namespace

// The workspace against a real X server with openbox. The test makes windows itself, or starts xterm,
// and activates them as a pager would.
class TestEwmhWorkspace : public QObject {
    Q_OBJECT
private:
    // Declared before desk_ and therefore destroyed after it, so the connection closes while the
    // session object still exists.
    std::unique_ptr<XServerSession> session_;
    std::unique_ptr<X11Connection> desk_; // the test's own connection: reads state, makes windows
    QTemporaryDir dataFolder_;
    std::unique_ptr<DesktopEntryIndex> entries_;
    QStringList events_;
    // What frontmostApplication() answered inside each launched handler. It tells an application
    // that was in front when its launch was reported from one started in the background.
    QList<std::optional<QString>> frontmostAtLaunch_;
    QList<pid_t> xterms_; // closed after each test, so every test starts with no application running

    // Call this right after constructing the workspace: signals emitted earlier are not recorded.
    // The handlers refer to the workspace, and Qt drops the connections when it is destroyed at
    // the end of the test.
    void record(EwmhWorkspace& workspace) {
        connect(&workspace, &Workspace::applicationLaunched, this,
                [this, &workspace](const std::optional<QString>& id) {
                    events_.append(describe("launched", id));
                    frontmostAtLaunch_.append(workspace.frontmostApplication());
                });
        connect(&workspace, &Workspace::applicationDeactivated, this,
                [this](const std::optional<QString>& id) { events_.append(describe("deactivated", id)); });
        connect(&workspace, &Workspace::applicationActivated, this,
                [this](const std::optional<QString>& id) { events_.append(describe("activated", id)); });
    }

    QList<uint32_t> clientList() {
        // A missing property counts as an empty list, which is also what cleanup() waits for.
        return desk_->valuesProperty(desk_->rootWindow(), desk_->atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW)
            .value_or(QList<uint32_t>());
    }
    xcb_window_t activeWindow() {
        const auto active =
            desk_->valuesProperty(desk_->rootWindow(), desk_->atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
        // A missing property, an empty one and an explicit None all read as no active window.
        return active && !active->isEmpty() ? active->first() : xcb_window_t(XCB_WINDOW_NONE);
    }
    std::optional<QString> windowClass(xcb_window_t window) {
        const auto bytes = desk_->bytesProperty(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING);
        // WM_CLASS holds the instance name and then the class, each ended by a NUL. "foo\0Foo\0"
        // splits into "foo", "Foo" and an empty rest, so the class is at index 1; fewer than two
        // parts means there is none.
        if (!bytes || bytes->split('\0').size() < 2)
            return std::nullopt;
        return QString::fromLatin1(bytes->split('\0').at(1));
    }
    // The client window of `xterm -class <windowClass>` once the window manager manages it.
    xcb_window_t startXterm(const QString& windowClass) {
        // The process id is kept even if no window ever shows up, so cleanup() can still stop the
        // process.
        xterms_.append(session_->start({QStringLiteral("xterm"), QStringLiteral("-class"), windowClass}));
        xcb_window_t found = XCB_WINDOW_NONE;
        const QList<uint32_t> before = clientList();
        [[maybe_unused]] const bool appeared = QTest::qWaitFor(
            [&] {
                // The class is compared as well as the window id, so another client's new window
                // is not taken for this xterm.
                for (const uint32_t window : clientList())
                    if (!before.contains(window) && this->windowClass(window) == windowClass)
                        found = window;
                return found != XCB_WINDOW_NONE;
            },
            15000);
        // Still XCB_WINDOW_NONE, which is 0, if 15 seconds passed without a match; a QVERIFY on
        // the result then fails.
        return found;
    }
    // A plain window made here; `setup` adds its properties before it is mapped.
    xcb_window_t makeWindow(const std::function<void(xcb_window_t)>& setup) {
        xcb_connection_t* c = desk_->connection();
        const xcb_window_t window = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, window, desk_->rootWindow(), 0, 0, 200, 100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        // The server handles one connection's requests in order, so these properties are in place
        // when the window manager learns of the window. A user time set after mapping could come
        // too late for its decision about focus.
        setup(window);
        xcb_map_window(c, window);
        xcb_flush(c);
        // The window is in the client list before the caller goes on. A timeout is not reported
        // here; the id is returned all the same and the caller's later checks have to notice.
        [[maybe_unused]] const bool managed =
            QTest::qWaitFor([&] { return clientList().contains(window); }, 15000);
        return window;
    }
    // Format 8 makes the length a count of bytes, so the NULs inside a WM_CLASS value are sent
    // along.
    void setText(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, const QByteArray& value) {
        xcb_change_property(desk_->connection(), XCB_PROP_MODE_REPLACE, window, property, type, 8,
                            uint32_t(value.size()), value.constData());
    }
    // Asks the window manager to activate `window`, as a pager does, and waits until it did.
    bool activate(xcb_window_t window) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = desk_->atom("_NET_ACTIVE_WINDOW");
        // Source indication 2 marks the request as coming from a pager, that is, from a direct
        // user action; 1 would mark an ordinary application, whose request a window manager may
        // turn down.
        message.data.data32[0] = 2;
        // The message goes to the root window with the substructure masks, because that is where a
        // window manager listens; sent to the window itself it would reach the client instead.
        xcb_send_event(desk_->connection(), false, desk_->rootWindow(),
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(desk_->connection());
        // False after 15 seconds. If the window is active already, the wait ends at once.
        return QTest::qWaitFor([&] { return activeWindow() == window; }, 15000);
    }

private Q_SLOTS:
    void initTestCase() {
        session_ = std::make_unique<XServerSession>();
        QVERIFY2(session_->error().isEmpty(), qPrintable(session_->error()));
        QVERIFY(session_->startWindowManager());
        desk_ = std::make_unique<X11Connection>(session_->display());
        QVERIFY(desk_->isConnected());
        QVERIFY(dataFolder_.isValid());
        QVERIFY(QDir().mkpath(dataFolder_.filePath(QStringLiteral("applications"))));
        QFile entry(dataFolder_.filePath(QStringLiteral("applications/org.example.Foo.desktop")));
        QVERIFY(entry.open(QIODevice::WriteOnly));
        // This is the only entry, so class Foo resolves to org.example.Foo, while classes such as
        // Early, Quiet and Bar have no match and stand for themselves.
        entry.write("[Desktop Entry]\nType=Application\nName=Foo\nExec=false\nStartupWMClass=Foo\n");
        // Closing writes the buffered text to disk before an index can read the folder.
        entry.close();
        entries_ = std::make_unique<DesktopEntryIndex>(
            QStringList{dataFolder_.filePath(QStringLiteral("applications"))});
    }

    void init() {
        events_.clear();
        frontmostAtLaunch_.clear();
    }

    void cleanup() {
        for (const pid_t xterm : std::as_const(xterms_))
            session_->stop(xterm);
        xterms_.clear();
        // The window manager drops closed windows from its list some time after the processes end.
        // The wait also covers windows that a test destroyed itself.
        QTRY_VERIFY(clientList().isEmpty());
    }

    void applicationsComeAndGo() {
        const xcb_window_t early = startXterm(QStringLiteral("Early"));
        QVERIFY(early);
        QVERIFY(activate(early));

        // Declared before the workspace that uses it, so the workspace is destroyed first.
        X11Connection x11(session_->display());
        EwmhWorkspace workspace(&x11, entries_.get(), ownId);
        record(workspace);
        QVERIFY(workspace.isTracking());
        QCOMPARE(workspace.frontmostApplication(), std::optional<QString>(QStringLiteral("Early")));

        // A new application: launched while already in front, then the switch to it. The window that
        // was there before Tavrin is the baseline and is never reported as launched.
        const xcb_window_t foo = startXterm(QStringLiteral("Foo"));
        QVERIFY(foo);
        QVERIFY(activate(foo));
        const QStringList switchToFoo{QStringLiteral("launched:org.example.Foo"),
                                      QStringLiteral("deactivated:Early"),
                                      QStringLiteral("activated:org.example.Foo")};
        QTRY_VERIFY2(events_ == switchToFoo, qPrintable(events_.join(QLatin1Char(' '))));
        QCOMPARE(frontmostAtLaunch_, (QList<std::optional<QString>>{QStringLiteral("org.example.Foo")}));
        QCOMPARE(workspace.frontmostApplication(), std::optional<QString>(QStringLiteral("org.example.Foo")));

        // A second window of the same application, and focus moving between its windows: nothing.
        // The same active window written again: nothing. The next real switch shows that nothing came
        // in between.
        const xcb_window_t fooAgain = startXterm(QStringLiteral("Foo"));
        QVERIFY(activate(fooAgain));
        QVERIFY(activate(foo));
        // The server announces a property write even when the value stays the same, so the
        // workspace hears of a change with no switch behind it. The request is only queued here;
        // activate() on the next line flushes it.
        xcb_change_property(desk_->connection(), XCB_PROP_MODE_REPLACE, desk_->rootWindow(),
                            desk_->atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 32, 1, &foo);
        QVERIFY(activate(early));
        // Three events from the switch to Foo and two from the return to Early. A stray event in
        // between would shift the pair compared next.
        QTRY_VERIFY2(events_.size() == 5, qPrintable(events_.join(QLatin1Char(' '))));
        QCOMPARE(events_.mid(3), (QStringList{QStringLiteral("deactivated:org.example.Foo"),
                                              QStringLiteral("activated:Early")}));
        QCOMPARE(workspace.frontmostApplication(), std::optional<QString>(QStringLiteral("Early")));
    }

    // The window manager clears the active window for a moment while focus moves within an
    // application; a longer gap (a click on the desktop) deactivates it, and coming back activates it.
    // The test writes the property as the window manager would.
    void gapsInTheActiveWindow() {
        const xcb_window_t foo = startXterm(QStringLiteral("Foo"));
        QVERIFY(activate(foo));
        X11Connection x11(session_->display());
        EwmhWorkspace workspace(&x11, entries_.get(), ownId);
        record(workspace);
        const auto writeActive = [this](xcb_window_t window) {
            xcb_change_property(desk_->connection(), XCB_PROP_MODE_REPLACE, desk_->rootWindow(),
                                desk_->atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 32, 1, &window);
            // No reply is awaited here, so without the flush the write could sit in xcb's buffer.
            xcb_flush(desk_->connection());
        };
        // The first gap is closed again at once and must stay silent, while the second one lasts.
        // One deactivation and no activation is therefore the whole expected list.
        writeActive(XCB_WINDOW_NONE);
        writeActive(foo);
        writeActive(XCB_WINDOW_NONE);
        QTRY_COMPARE(events_, QStringList{QStringLiteral("deactivated:org.example.Foo")});
        QCOMPARE(workspace.frontmostApplication(), std::optional<QString>());
        // The application was running all along, so its return is an activation without a new
        // launch.
        writeActive(foo);
        QTRY_COMPARE(events_, (QStringList{QStringLiteral("deactivated:org.example.Foo"),
                                           QStringLiteral("activated:org.example.Foo")}));
        QCOMPARE(workspace.frontmostApplication(), std::optional<QString>(QStringLiteral("org.example.Foo")));
    }

    // A window mapped with a user time of 0 asks not to be focused: its application is launched in the
    // background, reported once the grace time is over, while another application stays in front.
    void launchInTheBackground() {
        const xcb_window_t foo = startXterm(QStringLiteral("Foo"));
        QVERIFY(activate(foo));
        X11Connection x11(session_->display());
        EwmhWorkspace workspace(&x11, entries_.get(), ownId);
        record(workspace);
        const xcb_window_t quiet = makeWindow([this](xcb_window_t w) {
            // The length is given because the text contains NULs: 5 + 1 letters and NUL for each
            // of the two names makes 12. Without it, QByteArray would stop after the first
            // "quiet".
            setText(w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, QByteArray("quiet\0Quiet\0", 12));
            const uint32_t noUserTime = 0;
            xcb_change_property(desk_->connection(), XCB_PROP_MODE_REPLACE, w,
                                desk_->atom("_NET_WM_USER_TIME"), XCB_ATOM_CARDINAL, 32, 1, &noUserTime);
        });
        QTRY_COMPARE(events_, QStringList{QStringLiteral("launched:Quiet")});
        // Foo was still in front when the launch of Quiet was reported, in contrast to the
        // foreground launch in applicationsComeAndGo().
        QCOMPARE(frontmostAtLaunch_, (QList<std::optional<QString>>{QStringLiteral("org.example.Foo")}));
        QCOMPARE(activeWindow(), foo);
        // cleanup() stops only xterms, so a window made by makeWindow() has to be destroyed by its
        // test, or the wait for an empty client list would fail.
        xcb_destroy_window(desk_->connection(), quiet);
        xcb_flush(desk_->connection());
    }

    void windowIdentities_data() {
        QTest::addColumn<QByteArray>("windowClass"); // empty: no WM_CLASS
        QTest::addColumn<QByteArray>("gtkApplicationId");
        QTest::addColumn<bool>("isOwn");
        QTest::addColumn<std::optional<QString>>("expected");
        QTest::newRow("class with a desktop entry")
            << QByteArray("foo\0Foo\0", 8) << QByteArray() << false
            << std::optional<QString>(QStringLiteral("org.example.Foo"));
        QTest::newRow("class without entry") << QByteArray("bar\0Bar\0", 8) << QByteArray() << false
                                             << std::optional<QString>(QStringLiteral("Bar"));
        // The class Gedit has no entry and would resolve to itself, so the expected value can only
        // come from the GTK property.
        QTest::newRow("GTK application id")
            << QByteArray("gedit\0Gedit\0", 12) << QByteArray("org.gnome.gedit") << false
            << std::optional<QString>(QStringLiteral("org.gnome.gedit"));
        // A window that names nothing is still launched and activated, as an application without
        // an id.
        QTest::newRow("no WM_CLASS") << QByteArray() << QByteArray() << false << std::optional<QString>();
        QTest::newRow("Tavrin's own window")
            << QByteArray("tavrin\0Tavrin\0", 14) << QByteArray() << true << std::optional<QString>(ownId);
    }

    void windowIdentities() {
        QFETCH(QByteArray, windowClass);
        QFETCH(QByteArray, gtkApplicationId);
        QFETCH(bool, isOwn);
        QFETCH(std::optional<QString>, expected);
        X11Connection x11(session_->display());
        EwmhWorkspace workspace(&x11, entries_.get(), ownId);
        record(workspace);
        const xcb_window_t window = makeWindow([&](xcb_window_t w) {
            if (!windowClass.isEmpty())
                setText(w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, windowClass);
            if (!gtkApplicationId.isEmpty())
                setText(w, desk_->atom("_GTK_APPLICATION_ID"), desk_->atom("UTF8_STRING"), gtkApplicationId);
            // A process id means something only on its own machine, so the host name goes with it.
            // The pid is that of this test process, in which the workspace runs too.
            if (isOwn) {
                const uint32_t pid = uint32_t(::getpid());
                xcb_change_property(desk_->connection(), XCB_PROP_MODE_REPLACE, w, desk_->atom("_NET_WM_PID"),
                                    XCB_ATOM_CARDINAL, 32, 1, &pid);
                setText(w, XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING,
                        QSysInfo::machineHostName().toLatin1());
            }
        });
        QVERIFY(activate(window));
        // Only the activation is waited for. The launch is reported before it, so it must already
        // be in the list when the next line looks.
        QTRY_VERIFY(events_.contains(describe("activated", expected)));
        QVERIFY(events_.contains(describe("launched", expected)));
        QCOMPARE(workspace.frontmostApplication(), expected);
        xcb_destroy_window(desk_->connection(), window);
        xcb_flush(desk_->connection());
    }

    void withoutWindowManagerSaysSoAndStartsWithIt() {
        XServerSession bare;
        QVERIFY(bare.error().isEmpty());
        X11Connection x11(bare.display());
        // Has to exist before the workspace, whose constructor prints the message. Calling text()
        // also ends the capture, so QtTest's own output goes to the real standard output again.
        StandardOutputCapture output;
        EwmhWorkspace workspace(&x11, entries_.get(), ownId);
        QCOMPARE(
            output.text(),
            QStringLiteral(
                "No window manager reports the active window; per-application input methods are off.\n"));
        QVERIFY(!workspace.isTracking());
        QCOMPARE(workspace.frontmostApplication(), std::optional<QString>());

        // A window manager that comes later is picked up.
        QVERIFY(bare.startWindowManager());
        // The same workspace object must notice the newcomer; it is not constructed again.
        QTRY_VERIFY(workspace.isTracking());
    }
};

QTEST_GUILESS_MAIN(TestEwmhWorkspace)
#include "tst_EwmhWorkspace.moc"
