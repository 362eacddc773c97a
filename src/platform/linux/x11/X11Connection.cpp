/*
 * Holds one XCB connection and offers atoms, property reads and XKB event numbers over it, with
 * incoming events passed on as a Qt signal. Events arrive by two paths. readEvents runs when the
 * socket has data, while dispatchQueuedEvents hands out events that xcb took off the socket while
 * a method waited for its reply, for which the socket gives no further sign. Methods that wait for
 * a reply therefore call scheduleDispatch. A lost connection is reported once, by checkConnection.
 */
#include "platform/linux/x11/X11Connection.h"

#include "platform/linux/x11/XcbXkb.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <cstring>

namespace {
// Large enough for any property Tavrin reads; counted in 32-bit units.
constexpr uint32_t maximumPropertyLength = 1u << 20;

// Gives nothing when the window is gone, the property is unset, or its type or format differs from
// the one asked for. A property that exists but is empty gives an empty array instead, so callers
// must test for both.
std::optional<QByteArray> readProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property,
                                       xcb_atom_t type, uint8_t format) {
    if (!c || property == XCB_ATOM_NONE)
        return std::nullopt;
    XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, false, window, property, type, 0, maximumPropertyLength), nullptr));
    if (!reply || reply->type == XCB_ATOM_NONE || reply->format != format)
        return std::nullopt;
    if (type != XCB_ATOM_ANY && reply->type != type)
        return std::nullopt;
    const int length = xcb_get_property_value_length(reply.get());
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())), length);
}
} // namespace

bool X11Connection::serverAccepts(const QByteArray& displayName) {
    // xcb_connect returns an object even when it fails, so the error has to be asked for, and the
    // object is released either way.
    xcb_connection_t* connection = xcb_connect(displayName.constData(), nullptr);
    const bool accepted = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return accepted;
}

X11Connection::X11Connection(const QByteArray& displayName, QObject* parent) : QObject(parent) {
    int screenNumber = 0;
    // A null name makes xcb take the display from the DISPLAY variable. The screen number comes
    // from the name too: ":0.1" gives 1.
    connection_ = xcb_connect(displayName.isEmpty() ? nullptr : displayName.constData(), &screenNumber);
    if (xcb_connection_has_error(connection_)) {
        // The program says what this means for the user; see isConnected().
        xcb_disconnect(connection_);
        // From here on a null pointer means not connected: isConnected() tests it and the
        // destructor skips it.
        connection_ = nullptr;
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    root_ = screens.data->root;

    // Root property changes carry both the keymap's rules names and the window manager's state.
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // Event masks are kept per client, so this does not disturb what the window manager or Qt
    // selected on the root window.
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);

    notifier_ = new QSocketNotifier(xcb_get_file_descriptor(connection_), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &X11Connection::readEvents);
    // A last look before the event loop sleeps, since events already in xcb's memory would not
    // wake the socket notifier.
    if (auto* dispatcher = QAbstractEventDispatcher::instance(thread()))
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                &X11Connection::dispatchQueuedEvents);
    xcb_flush(connection_);
}

X11Connection::~X11Connection() {
    if (connection_)
        xcb_disconnect(connection_);
}

bool X11Connection::isConnected() const {
    return connection_ && !xcb_connection_has_error(connection_);
}

xcb_atom_t X11Connection::atom(const char* name) {
    const QByteArray key(name);
    if (auto found = atoms_.constFind(key); found != atoms_.cend())
        return *found;
    if (!isConnected())
        return XCB_ATOM_NONE;
    // The false argument creates a name the server does not know yet, so the atom is already right
    // when a window manager starts using it later. Only successful answers are cached, and a
    // cached one is still returned after the connection is lost.
    XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, false, uint16_t(key.size()), key.constData()), nullptr));
    if (!reply)
        return XCB_ATOM_NONE;
    atoms_.insert(key, reply->atom);
    scheduleDispatch();
    return reply->atom;
}

std::optional<QString> X11Connection::atomName(xcb_atom_t atom) {
    if (!isConnected() || atom == XCB_ATOM_NONE)
        return std::nullopt;
    XcbReply<xcb_get_atom_name_reply_t> reply(
        xcb_get_atom_name_reply(connection_, xcb_get_atom_name(connection_, atom), nullptr));
    // Comes before the reply is tested, because events can have been read while waiting for an
    // error too.
    scheduleDispatch();
    if (!reply)
        return std::nullopt;
    return QString::fromUtf8(xcb_get_atom_name_name(reply.get()), xcb_get_atom_name_name_length(reply.get()));
}

std::optional<uint8_t> X11Connection::xkbEventBase() {
    if (xkbEventBase_)
        return *xkbEventBase_;
    if (!isConnected())
        return std::nullopt;
    std::optional<uint8_t> base;
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection_, &xcb_xkb_id);
    if (extension && extension->present) {
        // The extension has to be negotiated on this connection before other XKB requests are made
        // on it. The event base counts only if the server accepts the version.
        XcbReply<xcb_xkb_use_extension_reply_t> reply(xcb_xkb_use_extension_reply(
            connection_, xcb_xkb_use_extension(connection_, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION),
            nullptr));
        if (reply && reply->supported)
            base = extension->first_event;
    }
    xkbEventBase_ = base;
    scheduleDispatch();
    return base;
}

// All XKB events share one event code, and xkbType tells them apart. With a base of 85, response
// types 85 and 213 (85 with the top bit set) both match.
std::optional<uint8_t> X11Connection::xkbEventType(const xcb_generic_event_t* event) {
    const std::optional<uint8_t> base = xkbEventBase();
    if (!base || (event->response_type & 0x7f) != *base)
        return std::nullopt;
    // xkbType sits at the same place in every XKB event, so the state notify layout can read it
    // whatever the kind.
    return reinterpret_cast<const xcb_xkb_state_notify_event_t*>(event)->xkbType;
}

std::optional<QByteArray> X11Connection::bytesProperty(xcb_window_t window, xcb_atom_t property,
                                                       xcb_atom_t type) {
    if (!isConnected())
        return std::nullopt;
    scheduleDispatch();
    return readProperty(connection_, window, property, type, 8);
}

std::optional<QList<uint32_t>> X11Connection::valuesProperty(xcb_window_t window, xcb_atom_t property,
                                                             xcb_atom_t type) {
    if (!isConnected())
        return std::nullopt;
    // This only posts a call to the event loop, so it runs after the read below although it is
    // requested first.
    scheduleDispatch();
    const std::optional<QByteArray> bytes = readProperty(connection_, window, property, type, 32);
    if (!bytes)
        return std::nullopt;
    // Twelve bytes give three values.
    QList<uint32_t> values(bytes->size() / qsizetype(sizeof(uint32_t)));
    if (!values.isEmpty())
        std::memcpy(values.data(), bytes->constData(), std::size_t(values.size()) * sizeof(uint32_t));
    return values;
}

void X11Connection::flush() {
    if (!isConnected())
        return;
    xcb_flush(connection_);
    scheduleDispatch();
}

void X11Connection::scheduleDispatch() {
    if (dispatchPending_)
        return;
    dispatchPending_ = true;
    QMetaObject::invokeMethod(this, &X11Connection::dispatchQueuedEvents, Qt::QueuedConnection);
}

void X11Connection::readEvents() {
    if (!isConnected()) {
        checkConnection();
        return;
    }
    // Unlike the loop in dispatchQueuedEvents, this one reads from the socket. The event is held
    // for one pass, so receivers must copy what they want to keep.
    while (XcbReply<xcb_generic_event_t> event{xcb_poll_for_event(connection_)})
        Q_EMIT eventReceived(event.get());
    checkConnection();
}

void X11Connection::dispatchQueuedEvents() {
    // Cleared before events go out, so that a receiver that waits for a reply can queue another
    // dispatch.
    dispatchPending_ = false;
    if (!isConnected())
        return;
    while (XcbReply<xcb_generic_event_t> event{xcb_poll_for_queued_event(connection_)})
        Q_EMIT eventReceived(event.get());
    checkConnection();
}

void X11Connection::checkConnection() {
    if (!connection_ || !xcb_connection_has_error(connection_) || reportedLoss_)
        return;
    // Set before the signal, so that a receiver that comes back here does not report the loss
    // twice. The notifier is turned off because a closed socket stays readable and would keep
    // waking the event loop.
    reportedLoss_ = true;
    notifier_->setEnabled(false);
    Q_EMIT disconnected();
}
