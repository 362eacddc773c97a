#pragma once

#include <QList>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <optional>

struct wl_display;
struct wl_interface;
struct wl_registry;

// A client connection to the Wayland compositor, driven by Qt's event loop on the main thread: events
// are read when the display's socket is readable and dispatched at once, requests are flushed before
// the loop sleeps. Start-up makes one round trip, bounded in time, to learn the compositor's globals;
// nothing blocks after that. Backends bind the globals they need from here and must be destroyed
// before the connection.
class WaylandConnection : public QObject {
    Q_OBJECT
public:
    struct Global {
        uint32_t name = 0;
        QString interface;
        uint32_t version = 0;
        bool operator==(const Global&) const = default;
    };

    // Connects to the compositor whose socket `socketName` names, or WAYLAND_DISPLAY's when empty;
    // stays unconnected when neither names one. Made before the Qt application exists (for a choice
    // made before Qt starts), it only learns the globals and never reads from the loop.
    explicit WaylandConnection(const QString& socketName = {}, QObject* parent = nullptr);
    ~WaylandConnection() override;

    // False when there was no compositor to connect to, and from the moment it went away.
    bool isConnected() const { return display_ != nullptr && !isFailed_; }
    wl_display* display() const { return display_; }
    // What the compositor offers now, in the order it announced it.
    QList<Global> globals() const { return globals_; }
    std::optional<Global> global(const QString& interface) const;
    // Binds the first global offering `interface`, at the lower of its version and `maxVersion`;
    // null when the compositor offers none or the connection is gone. The caller owns the proxy.
    void* bind(const wl_interface* interface, uint32_t maxVersion);
    template <typename Proxy> Proxy* bind(const wl_interface* interface, uint32_t maxVersion) {
        return static_cast<Proxy*>(bind(interface, maxVersion));
    }
    // Binds this one global, for interfaces offered more than once (outputs, seats).
    void* bind(const Global& global, const wl_interface* interface, uint32_t maxVersion);
    template <typename Proxy>
    Proxy* bind(const Global& global, const wl_interface* interface, uint32_t maxVersion) {
        return static_cast<Proxy*>(bind(global, interface, maxVersion));
    }
    // Sends the requests made so far without waiting for the loop to sleep.
    void flush();
    // For start-up only: waits until the compositor has answered every request made so far, or
    // `milliseconds` have passed; false then, or when the connection is gone.
    bool roundTripWithin(int milliseconds);

    // How long start-up waits for the compositor to list its globals.
    static constexpr int initialRoundTripMilliseconds = 1000;
    // How long start-up waits for a list that the first round trip did not bring. KWin lists its globals
    // only once it has looked up the client's desktop entry (it hashes the executable and reads its
    // desktop-entry cache, seconds under load for a large binary), so the bound is for a compositor that
    // hangs, not for a slow one.
    static constexpr int lateGlobalsMilliseconds = 20000;

    // For start-up only: true once the compositor has listed its globals, waiting up to
    // lateGlobalsMilliseconds for them when no round trip has completed yet.
    bool awaitGlobals();

Q_SIGNALS:
    void globalAdded(const WaylandConnection::Global& global);
    void globalRemoved(const WaylandConnection::Global& global);
    // The compositor went away or ended the connection with a protocol error; the proxies bound from
    // here are dead, only their destruction is still allowed.
    void disconnected(const QString& reason);

private:
    static const struct wl_registry_listener registryListener;
    static void handleGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface,
                             uint32_t version);
    static void handleGlobalRemove(void* data, wl_registry* registry, uint32_t name);

    void readAndDispatch();
    bool checkAlive(int result);
    void fail(const QString& reason);

    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
    QList<Global> globals_;
    std::optional<QSocketNotifier> readNotifier_;
    std::optional<QSocketNotifier> writeNotifier_; // only while the socket's buffer is full
    bool isFailed_ = false;
    bool hasListedGlobals_ = false; // a round trip completed: every global up to then is known
};
