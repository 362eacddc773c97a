/*
 * Connects to a compositor, keeps the list of its globals up to date and moves events and requests
 * over the socket. The constructor makes one bounded round trip, then hands reading and writing to
 * socket notifiers if a Qt application exists. Results of libwayland's read and dispatch calls
 * pass through checkAlive, which turns the first error into a single disconnected signal. From
 * then on isConnected() is false and the methods that would use the display return early, while
 * the display itself stays open until the destructor so that proxies can still be destroyed.
 */
#include "platform/linux/wayland/WaylandConnection.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <wayland-client.h>

const wl_registry_listener WaylandConnection::registryListener = {&WaylandConnection::handleGlobal,
                                                                  &WaylandConnection::handleGlobalRemove};

WaylandConnection::WaylandConnection(const QString& socketName, QObject* parent) : QObject(parent) {
    if (socketName.isEmpty()) {
        // libwayland would fall back to "wayland-0", which in an X11 session is nobody's or a stranger's.
        if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_SOCKET"))
            return;
        // A null name lets libwayland take the socket from the environment, which was just found
        // to name one.
        display_ = wl_display_connect(nullptr);
    } else {
        display_ = wl_display_connect(socketName.toLocal8Bit().constData());
    }
    if (!display_)
        return;

    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &registryListener, this);
    // Globals that come later (or after a slow start) arrive through globalAdded.
    roundTripWithin(initialRoundTripMilliseconds);
    if (isFailed_ || !QCoreApplication::instance())
        return;

    const int fd = wl_display_get_fd(display_);
    readNotifier_.emplace(fd, QSocketNotifier::Read);
    connect(&*readNotifier_, &QSocketNotifier::activated, this, &WaylandConnection::readAndDispatch);
    writeNotifier_.emplace(fd, QSocketNotifier::Write);
    // A socket can be written to nearly all the time, so this notifier would fire without pause if
    // left on; flush enables it only while data is stuck.
    writeNotifier_->setEnabled(false);
    connect(&*writeNotifier_, &QSocketNotifier::activated, this, &WaylandConnection::flush);
    // Requests made anywhere on this thread go out before the loop sleeps.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread()))
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &WaylandConnection::flush);
}

WaylandConnection::~WaylandConnection() {
    // The notifiers watch the display's descriptor, which the disconnect closes, so they go first.
    // The registry proxy likewise has to go before its display.
    readNotifier_.reset();
    writeNotifier_.reset();
    if (registry_)
        wl_registry_destroy(registry_);
    if (display_)
        wl_display_disconnect(display_);
}

std::optional<WaylandConnection::Global> WaylandConnection::global(const QString& interface) const {
    for (const Global& global : globals_)
        if (global.interface == interface)
            return global;
    return std::nullopt;
}

void* WaylandConnection::bind(const wl_interface* interface, uint32_t maxVersion) {
    if (!isConnected())
        return nullptr;
    const std::optional<Global> offered = global(QString::fromLatin1(interface->name));
    return offered ? bind(*offered, interface, maxVersion) : nullptr;
}

void* WaylandConnection::bind(const Global& global, const wl_interface* interface, uint32_t maxVersion) {
    if (!isConnected() || global.interface != QLatin1String(interface->name))
        return nullptr;
    // Asking for more than was announced is a protocol error, hence the lower number: offered 6
    // with a maximum of 4 binds 4, offered 3 binds 3.
    return wl_registry_bind(registry_, global.name, interface, std::min(global.version, maxVersion));
}

void WaylandConnection::flush() {
    if (!isConnected())
        return;
    if (wl_display_flush(display_) >= 0) {
        writeNotifier_->setEnabled(false);
        return;
    }
    if (errno == EAGAIN) {
        writeNotifier_->setEnabled(true); // the rest goes once the compositor has read some
        return;
    }
    // A closed socket (EPIPE) may still hold the compositor's last words; reading tells them.
    if (wl_display_get_error(display_) != 0)
        fail(QString::fromLocal8Bit(std::strerror(wl_display_get_error(display_))));
}

void WaylandConnection::handleGlobal(void* data, wl_registry*, uint32_t name, const char* interface,
                                     uint32_t version) {
    auto* self = static_cast<WaylandConnection*>(data);
    const Global global{name, QString::fromLatin1(interface), version};
    // The list changes before the signal, so a slot that calls global() or bind() already finds
    // the new entry.
    self->globals_.append(global);
    Q_EMIT self->globalAdded(global);
}

void WaylandConnection::handleGlobalRemove(void* data, wl_registry*, uint32_t name) {
    auto* self = static_cast<WaylandConnection*>(data);
    for (qsizetype i = 0; i < self->globals_.size(); ++i) {
        if (self->globals_.at(i).name == name) {
            // Copied out because the signal needs the entry after it has left the list. The match
            // is on the registry's number, as several globals can share an interface.
            const Global removed = self->globals_.takeAt(i);
            Q_EMIT self->globalRemoved(removed);
            return;
        }
    }
}

// wl_display_roundtrip could wait for ever on a compositor that hangs; this waits at most `milliseconds`.
bool WaylandConnection::roundTripWithin(int milliseconds) {
    if (!isConnected())
        return false;
    static const wl_callback_listener doneListener = {
        [](void* data, wl_callback*, uint32_t) { *static_cast<bool*>(data) = true; }};
    bool isDone = false;
    // The compositor handles requests in order, so the answer to this one shows that all earlier
    // ones were handled.
    wl_callback* callback = wl_display_sync(display_);
    wl_callback_add_listener(callback, &doneListener, &isDone);
    const QDeadlineTimer deadline(milliseconds);
    while (!isDone && !isFailed_) {
        // Reading may only be prepared while the event queue is empty; otherwise the queued events
        // are dispatched and the loop tries again, which may already find isDone set.
        if (wl_display_prepare_read(display_) != 0) {
            checkAlive(wl_display_dispatch_pending(display_));
            continue;
        }
        // Unsent requests could keep the compositor from ever answering, so with a full socket
        // buffer the poll also waits for room to write.
        const bool mustWrite = wl_display_flush(display_) < 0 && errno == EAGAIN;
        pollfd socket{wl_display_get_fd(display_), short(POLLIN | (mustWrite ? POLLOUT : 0)), 0};
        const qint64 remaining = deadline.remainingTime();
        // Once the time is used up the poll is skipped and 0 stands for a timeout, which ends the
        // loop below.
        const int ready = remaining > 0 ? ::poll(&socket, 1, int(remaining)) : 0;
        if (ready > 0 && (socket.revents & (POLLIN | POLLHUP | POLLERR))) {
            if (!checkAlive(wl_display_read_events(display_)))
                break;
        } else {
            // Each prepared read must end in a read or a cancel. A socket that is only writable,
            // or a poll interrupted by a signal, comes here and goes round again.
            wl_display_cancel_read(display_);
            if (ready == 0 || (ready < 0 && errno != EINTR))
                break;
        }
        checkAlive(wl_display_dispatch_pending(display_));
    }
    // The listener writes to isDone on this stack frame. Destroying the callback keeps an answer
    // that arrives after a timeout from writing there.
    wl_callback_destroy(callback);
    if (isDone && !isFailed_)
        hasListedGlobals_ = true;
    return isDone && !isFailed_;
}

bool WaylandConnection::awaitGlobals() {
    // Only waits when no earlier round trip completed; on a dead connection the call returns at
    // once and the result is false.
    if (!hasListedGlobals_)
        roundTripWithin(lateGlobalsMilliseconds);
    return hasListedGlobals_;
}

void WaylandConnection::readAndDispatch() {
    if (!isConnected())
        return;
    // Events already queued must be dispatched before the queue may be read into.
    while (wl_display_prepare_read(display_) != 0)
        if (!checkAlive(wl_display_dispatch_pending(display_)))
            return;
    if (!checkAlive(wl_display_read_events(display_)))
        return;
    if (!checkAlive(wl_display_dispatch_pending(display_)))
        return;
    // Handlers that just ran may have made requests; this sends them right away.
    flush();
}

// Takes the result of a libwayland call, where a negative value means failure. It also returns
// false for a good result once the connection has failed, so callers can stop on the return value
// alone.
bool WaylandConnection::checkAlive(int result) {
    if (result >= 0 || isFailed_)
        return !isFailed_;
    const int error = wl_display_get_error(display_);
    if (error == EPROTO) {
        const wl_interface* interface = nullptr;
        uint32_t id = 0;
        const uint32_t code = wl_display_get_protocol_error(display_, &interface, &id);
        fail(QStringLiteral("protocol error %1 on %2@%3")
                 .arg(code)
                 .arg(interface ? QString::fromLatin1(interface->name) : QStringLiteral("?"))
                 .arg(id));
    } else if (error == EPIPE || error == ECONNRESET) {
        fail(QStringLiteral("the compositor closed the connection"));
    } else {
        fail(QString::fromLocal8Bit(std::strerror(error != 0 ? error : errno)));
    }
    return false;
}

void WaylandConnection::fail(const QString& reason) {
    if (isFailed_)
        return;
    // Set before the signal, so slots already see isConnected() as false, and any further failure
    // returns above without a second signal.
    isFailed_ = true;
    // The socket stays readable for ever once closed: stop listening, or the loop would spin.
    if (readNotifier_)
        readNotifier_->setEnabled(false);
    if (writeNotifier_)
        writeNotifier_->setEnabled(false);
    Q_EMIT disconnected(reason);
}
