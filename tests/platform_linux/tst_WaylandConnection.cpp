/*
 * Runs WaylandConnection against a small compositor in the same process, and against sockets that
 * are silent or absent. FakeCompositor runs libwayland's server loop on its own thread; the test
 * thread hands it work through post, which fills a locked list and writes to an eventfd the loop
 * watches, and runPosted then carries the work out. The connection stays on the test thread, where
 * signal spies turn the Qt event loop until a change arrives.
 */
#include "platform/linux/wayland/WaylandConnection.h"

#include <QtTest>
#include <functional>
#include <mutex>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <wayland-client-protocol.h>
#include <wayland-server.h>

namespace {
// A compositor of nothing but globals, on its own thread, on a socket in XDG_RUNTIME_DIR.
class FakeCompositor {
public:
    FakeCompositor() : display_(wl_display_create()), wakeup_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
        socket_ = QString::fromLatin1(wl_display_add_socket_auto(display_));
        // Registered before the thread starts, while nothing else touches the event loop.
        wl_event_loop_add_fd(wl_display_get_event_loop(display_), wakeup_, WL_EVENT_READABLE,
                             &FakeCompositor::runPosted, this);
        thread_ = std::thread([this] { wl_display_run(display_); });
    }
    ~FakeCompositor() { stop(); }

    QString socket() const { return socket_; }

    // Runs `work` on the compositor's thread, between its dispatches.
    void post(std::function<void(wl_display*)> work) {
        {
            std::lock_guard lock(mutex_);
            posted_.push_back(std::move(work));
        }
        const uint64_t one = 1;
        // The write makes the eventfd readable, which ends the loop's wait; without it the work
        // would stay in the list.
        QCOMPARE(write(wakeup_, &one, sizeof one), ssize_t(sizeof one));
    }

    // Creates the global on the compositor's thread and returns once it exists, so a connection
    // opened afterwards lists it at start. Use the pointer in posted work, since the server's
    // objects belong to that thread.
    wl_global* addGlobal(const wl_interface* interface, int version) {
        wl_global* global = nullptr;
        std::mutex done;
        done.lock();
        post([&](wl_display* display) {
            global = wl_global_create(display, interface, version, nullptr, &bindGlobal);
            done.unlock();
        });
        done.lock();
        done.unlock();
        return global;
    }

    // Ends the compositor: its clients' sockets close.
    void stop() {
        // A null display_ marks a compositor already stopped, so the destructor after an explicit
        // stop does nothing.
        if (!display_)
            return;
        // Terminating goes through post so that the loop itself sees it and returns. The join has
        // to come before anything is destroyed, as the thread uses display_ until it ends.
        post([](wl_display* display) { wl_display_terminate(display); });
        thread_.join();
        wl_display_destroy_clients(display_);
        wl_display_destroy(display_);
        display_ = nullptr;
        close(wakeup_);
    }

private:
    static void bindGlobal(wl_client* client, void*, uint32_t version, uint32_t id) {
        // Which interface is all the test looks at; a resource of the right version will do.
        wl_resource_create(client, &wl_output_interface, int(version), id);
    }

    static int runPosted(int fd, uint32_t, void* data) {
        auto* self = static_cast<FakeCompositor*>(data);
        uint64_t count = 0;
        // Reading sets the counter back to zero, or the loop would call this again without end.
        // Three posts made before the loop wakes give one call with a count of 3, so the whole
        // list is run and the count is ignored.
        [[maybe_unused]] const ssize_t read = ::read(fd, &count, sizeof count);
        std::vector<std::function<void(wl_display*)>> posted;
        {
            std::lock_guard lock(self->mutex_);
            // Takes the list out under the lock and runs it after, so work may itself call post
            // without locking the mutex twice.
            posted.swap(self->posted_);
        }
        for (const auto& work : posted)
            work(self->display_);
        wl_display_flush_clients(self->display_);
        return 0;
    }

    wl_display* display_;
    int wakeup_;
    QString socket_;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::function<void(wl_display*)>> posted_;
};

QStringList interfacesOf(const QList<WaylandConnection::Global>& globals) {
    QStringList interfaces;
    for (const WaylandConnection::Global& global : globals)
        interfaces.append(QStringLiteral("%1 v%2").arg(global.interface).arg(global.version));
    return interfaces;
}
} // namespace

class TestWaylandConnection : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void globalsAreListedAtStartAndBoundUpToTheAskedVersion() {
        FakeCompositor compositor;
        compositor.addGlobal(&wl_output_interface, 4);
        compositor.addGlobal(&wl_seat_interface, 5);
        WaylandConnection connection(compositor.socket());
        QVERIFY(connection.isConnected());
        QCOMPARE(interfacesOf(connection.globals()), (QStringList{"wl_output v4", "wl_seat v5"}));

        // The lower of the two versions wins: asking for 2 of 4 gives 2, and further down asking
        // for 9 of 5 gives 5.
        auto* output = connection.bind<wl_output>(&wl_output_interface, 2);
        QVERIFY(output);
        QCOMPARE(wl_output_get_version(output), 2u);
        wl_output_destroy(output);
        auto* seat = connection.bind<wl_seat>(&wl_seat_interface, 9);
        QVERIFY(seat);
        QCOMPARE(wl_seat_get_version(seat), 5u);
        wl_seat_destroy(seat);
        QCOMPARE(connection.bind(&wl_compositor_interface, 4), nullptr);
    }

    void globalsComingAndGoingAreReported() {
        FakeCompositor compositor;
        WaylandConnection connection(compositor.socket());
        // The spies are in place before the global is made, so the signal cannot slip past them.
        QSignalSpy added(&connection, &WaylandConnection::globalAdded);
        QSignalSpy removed(&connection, &WaylandConnection::globalRemoved);
        wl_global* output = compositor.addGlobal(&wl_output_interface, 3);
        QVERIFY(added.wait());
        QCOMPARE(interfacesOf(connection.globals()), QStringList{"wl_output v3"});

        compositor.post([output](wl_display*) { wl_global_destroy(output); });
        QVERIFY(removed.wait());
        // The signal carries the Global itself, which still tells the interface after the list has
        // lost it.
        QCOMPARE(removed.first().first().value<WaylandConnection::Global>().interface,
                 QStringLiteral("wl_output"));
        QVERIFY(connection.globals().isEmpty());
    }

    void compositorGoingAwayIsReportedOnce() {
        FakeCompositor compositor;
        WaylandConnection connection(compositor.socket());
        QSignalSpy disconnected(&connection, &WaylandConnection::disconnected);
        compositor.stop();
        QVERIFY(disconnected.wait());
        QVERIFY(!connection.isConnected());
        QCOMPARE(connection.bind(&wl_output_interface, 4), nullptr);
        // The closed socket stays readable: nothing more may come of it.
        QTest::qWait(100);
        QCOMPARE(disconnected.size(), 1);
    }

    // A compositor that accepts and never answers holds start-up up for a bounded time only.
    void silentCompositorDoesNotHoldStartUp() {
        const QString path = qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/silent-compositor");
        // A socket file left by an earlier run would make bind fail.
        QFile::remove(path);
        const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof address.sun_path);
        QCOMPARE(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // The kernel completes a connect to a listening socket by itself, so the client gets
        // through although accept is not called here.
        QCOMPARE(listen(listener, 1), 0);

        WaylandConnection connection(QStringLiteral("silent-compositor"));
        QVERIFY(connection.isConnected());
        QVERIFY(connection.globals().isEmpty());
        close(listener);
    }

    void withoutCompositorItStaysUnconnected_data() {
        QTest::addColumn<QString>("socket");
        QTest::newRow("WAYLAND_DISPLAY not set") << QString();
        QTest::newRow("no such socket") << QStringLiteral("no-such-compositor");
    }

    void withoutCompositorItStaysUnconnected() {
        QFETCH(QString, socket);
        // libwayland falls back on this variable when no name is given, which could lead to the
        // compositor of the desktop running the test.
        qunsetenv("WAYLAND_DISPLAY");
        WaylandConnection connection(socket);
        QVERIFY(!connection.isConnected());
        QCOMPARE(connection.bind(&wl_output_interface, 4), nullptr);
        connection.flush();
    }
};

QTEST_GUILESS_MAIN(TestWaylandConnection)
#include "tst_WaylandConnection.moc"
