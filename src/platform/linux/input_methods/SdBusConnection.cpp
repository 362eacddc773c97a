/*
 * Sends method calls over sd-bus and lets the Qt event loop drive the bus. callForString()
 * connects when needed, queues a call and has watch() arm two socket notifiers and a timer with
 * what sd-bus waits for. Each of these leads to process(), which works off the bus, has
 * takeReply() answer the caller and arms them again. Without the watch() after each round, the
 * wanted events and the deadline would go stale.
 */
#include "platform/linux/input_methods/SdBusConnection.h"

#include <QPointer>
#include <QSocketNotifier>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <systemd/sd-bus.h>

namespace {
// One per call, on the heap. Once sent it belongs to its slot; `connection` turns null when the
// SdBusConnection is destroyed, and then `done` is not run.
struct PendingCall {
    QPointer<SdBusConnection> connection;
    std::function<void(std::optional<QString>)> done;
    bool isAnswered = false;
};

// Marks the call answered before anything else, so that the slot's destroy callback does not
// answer it a second time.
int takeReply(sd_bus_message* reply, void* userdata, sd_bus_error*) {
    auto* call = static_cast<PendingCall*>(userdata);
    call->isAnswered = true;
    if (!call->connection)
        return 0;
    std::optional<QString> answer;
    const char* text = nullptr;
    // A timeout arrives here too, as an error reply made by sd-bus. The whole signature must be
    // one string: "ss" gives nothing.
    if (!sd_bus_message_is_method_error(reply, nullptr) &&
        std::strcmp(sd_bus_message_get_signature(reply, 1), "s") == 0 &&
        sd_bus_message_read(reply, "s", &text) > 0)
        answer = QString::fromUtf8(text);
    call->done(answer);
    return 0;
}

std::uint64_t monotonicMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::uint64_t(now.tv_sec) * 1000000u + std::uint64_t(now.tv_nsec) / 1000u;
}
} // namespace

SdBusConnection::SdBusConnection(QObject* parent) : QObject(parent) {
    deadline_.setSingleShot(true);
    deadline_.setTimerType(Qt::PreciseTimer);
    connect(&deadline_, &QTimer::timeout, this, &SdBusConnection::process);
}

SdBusConnection::~SdBusConnection() {
    close();
}

void SdBusConnection::callForString(const char* service, const char* path, const char* interface,
                                    const char* method, int timeoutMs,
                                    std::function<void(std::optional<QString>)> done) {
    if (!open()) {
        done(std::nullopt);
        return;
    }
    sd_bus_message* call = nullptr;
    if (sd_bus_message_new_method_call(bus_, &call, service, path, interface, method) < 0) {
        done(std::nullopt);
        return;
    }
    sd_bus_message_set_auto_start(call, 0); // never start a daemon the user has quit
    auto* pending = new PendingCall{this, std::move(done)};
    sd_bus_slot* slot = nullptr;
    const int sent =
        sd_bus_call_async(bus_, &slot, call, takeReply, pending, std::uint64_t(timeoutMs) * 1000u);
    sd_bus_message_unref(call);
    if (sent < 0) {
        // No slot was made, so the record is freed by hand. `done` runs last because it may
        // destroy this connection.
        const auto failed = std::move(pending->done);
        delete pending;
        close(); // a connection that cannot send is of no more use
        failed(std::nullopt);
        return;
    }
    // The bus owns the slot from here and frees the pending call with it: after the reply, or when the
    // connection is dropped first; then the caller still hears of it, on a later turn.
    sd_bus_slot_set_destroy_callback(slot, [](void* userdata) {
        auto* dropped = static_cast<PendingCall*>(userdata);
        if (!dropped->isAnswered && dropped->connection)
            QMetaObject::invokeMethod(
                dropped->connection.data(), [done = std::move(dropped->done)] { done(std::nullopt); },
                Qt::QueuedConnection);
        delete dropped;
    });
    sd_bus_slot_set_floating(slot, 1);
    watch();
}

bool SdBusConnection::open() {
    if (bus_ != nullptr && sd_bus_is_open(bus_) > 0)
        return true;
    close();
    if (sd_bus_open_user(&bus_) < 0) {
        bus_ = nullptr;
        return false;
    }
    const int fd = sd_bus_get_fd(bus_);
    readable_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    writable_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
    connect(readable_.get(), &QSocketNotifier::activated, this, &SdBusConnection::process);
    connect(writable_.get(), &QSocketNotifier::activated, this, &SdBusConnection::process);
    return true;
}

void SdBusConnection::close() {
    // The notifiers watch the bus's descriptor, so they go before the bus that owns it.
    readable_.reset();
    writable_.reset();
    deadline_.stop();
    if (bus_ != nullptr)
        sd_bus_unref(bus_);
    bus_ = nullptr;
}

void SdBusConnection::process() {
    if (bus_ == nullptr)
        return;
    // A reply's handler may end this connection's owner; the bus stays alive until the loop is done.
    const QPointer<SdBusConnection> alive(this);
    sd_bus* bus = sd_bus_ref(bus_);
    int processed = 0;
    // Each round handles one step; 0 means nothing is left, a negative value an error.
    while (alive && (processed = sd_bus_process(bus, nullptr)) > 0) {
    }
    sd_bus_unref(bus);
    if (!alive)
        return;
    if (processed < 0 || sd_bus_is_open(bus_) <= 0)
        close(); // the bus went away; the next call connects again
    else
        watch();
}

void SdBusConnection::watch() {
    const int events = sd_bus_get_events(bus_);
    if (events < 0) {
        close();
        return;
    }
    readable_->setEnabled((events & POLLIN) != 0);
    writable_->setEnabled((events & POLLOUT) != 0);
    std::uint64_t timeout = 0;
    if (sd_bus_get_timeout(bus_, &timeout) < 0 || timeout == UINT64_MAX) {
        deadline_.stop();
        return;
    }
    // sd-bus gives an absolute time on the monotonic clock. One already past becomes 0, as the
    // unsigned difference would wrap.
    const std::uint64_t now = monotonicMicroseconds();
    const std::uint64_t waitMicroseconds = timeout > now ? timeout - now : 0;
    // Rounded up, so that the timer does not aim short of the deadline: 1500 microseconds become 2
    // ms, not 1.
    deadline_.start(int((waitMicroseconds + 999) / 1000));
}
