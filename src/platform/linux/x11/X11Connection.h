#pragma once

#include "platform/linux/x11/XcbReply.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>
#include <xcb/xcb.h>

class QSocketNotifier;

// Tavrin's own connection to the X server, read on Qt's event loop.
//
// A connection of our own rather than Qt's: event masks are per client, so selecting root-window
// property changes or XKB events here cannot disturb the masks Qt's xcb plugin relies on, and it
// works whatever Qt platform plugin runs. No thread: the socket is watched by a QSocketNotifier. Events
// that xcb read while waiting for a reply sit in its queue where the notifier cannot see them; they
// are handed out on the next loop turn after every round trip (flush() after one made directly
// through connection()), and before the loop sleeps.
// A connection that fails or closes is signalled once (disconnected()) and then simply stays silent;
// X11ServerLoss says what that means for the user.
class X11Connection : public QObject {
    Q_OBJECT
public:
    // Connects to `displayName` (the DISPLAY variable when empty), once the QCoreApplication exists.
    // Check isConnected() afterwards.
    explicit X11Connection(const QByteArray& displayName = {}, QObject* parent = nullptr);
    ~X11Connection() override;

    // Whether the X server `displayName` lets this program connect (an Xwayland may want a cookie).
    static bool serverAccepts(const QByteArray& displayName);

    bool isConnected() const;
    xcb_connection_t* connection() const { return connection_; }
    xcb_window_t rootWindow() const { return root_; }

    // The atom of `name`, interned once; XCB_ATOM_NONE when the connection is gone.
    xcb_atom_t atom(const char* name);
    std::optional<QString> atomName(xcb_atom_t atom);

    // The XKB extension's first event code, once XKB is in use on this connection; none when the
    // server has no XKB.
    std::optional<uint8_t> xkbEventBase();
    // The XKB event type (XCB_XKB_STATE_NOTIFY, ...) of `event`; none for other events.
    std::optional<uint8_t> xkbEventType(const xcb_generic_event_t* event);

    // A whole 8-bit property of `window` (strings); none when it is missing or of another type
    // (any type when `type` is XCB_ATOM_ANY).
    std::optional<QByteArray> bytesProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type);
    // A whole 32-bit property (windows, atoms, cardinals); none when it is missing or of another type.
    std::optional<QList<uint32_t>> valuesProperty(xcb_window_t window, xcb_atom_t property, xcb_atom_t type);

    // Sends what was queued; events already read are handed out on the next loop turn.
    void flush();

Q_SIGNALS:
    // Every event read from the server, in order; valid only during the emission.
    void eventReceived(const xcb_generic_event_t* event);
    // The server went away or closed the connection.
    void disconnected();

private:
    void readEvents();
    void dispatchQueuedEvents();
    void scheduleDispatch();
    void checkConnection();

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    QSocketNotifier* notifier_ = nullptr;
    QHash<QByteArray, xcb_atom_t> atoms_;
    std::optional<std::optional<uint8_t>> xkbEventBase_;
    bool reportedLoss_ = false;
    bool dispatchPending_ = false;
};
