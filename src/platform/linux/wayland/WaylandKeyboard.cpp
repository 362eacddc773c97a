/*
 * Binds one seat, takes a keyboard from it while the seat reports one, and feeds the keymaps and
 * modifier masks to the shared WaylandKeyboardState. The connection's signals decide which seat is
 * bound; the Wayland listeners, which get this object back as their data pointer, decide whether a
 * keyboard exists. Teardown goes from the keyboard to the seat, and dropping a keyboard makes the
 * state forget what it was told.
 */
#include "platform/linux/wayland/WaylandKeyboard.h"

#include "platform/LogCategories.h"
#include "platform/linux/wayland/WaylandKeyboardState.h"

#include <cerrno>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client-protocol.h>

namespace {
// 5: wl_keyboard.release (3) and repeat_info (4); the keymap's fd may be mapped MAP_PRIVATE only from 7,
// which this never needs to write to.
constexpr uint32_t seatVersion = 5;

// libwayland aborts the client when an event arrives for a null listener entry, so the events
// without a use here still need a function.
void ignoreEnter(void*, wl_keyboard*, uint32_t, wl_surface*, wl_array*) {}
void ignoreLeave(void*, wl_keyboard*, uint32_t, wl_surface*) {}
void ignoreKey(void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t) {}
void ignoreRepeatInfo(void*, wl_keyboard*, int32_t, int32_t) {}
} // namespace

const wl_seat_listener WaylandKeyboard::seatListener = {&WaylandKeyboard::handleCapabilities,
                                                        &WaylandKeyboard::handleName};
// The entries are matched by position to the protocol's events: keymap, enter, leave, key,
// modifiers, repeat_info.
const wl_keyboard_listener WaylandKeyboard::keyboardListener = {
    &WaylandKeyboard::handleKeymap,    &ignoreEnter,     &ignoreLeave, &ignoreKey,
    &WaylandKeyboard::handleModifiers, &ignoreRepeatInfo};

WaylandKeyboard::WaylandKeyboard(WaylandConnection& connection, WaylandKeyboardState& state, QObject* parent)
    : QObject(parent), connection_(connection), state_(state) {
    // A seat listed before this object existed is not announced again, so it is looked up here;
    // the signal below covers later ones.
    if (const std::optional<WaylandConnection::Global> seat = connection_.global(QStringLiteral("wl_seat")))
        bindSeat(*seat);
    connect(&connection_, &WaylandConnection::globalAdded, this,
            [this](const WaylandConnection::Global& global) {
                if (!seat_ && global.interface == QLatin1String("wl_seat"))
                    bindSeat(global);
            });
    connect(&connection_, &WaylandConnection::globalRemoved, this,
            [this](const WaylandConnection::Global& global) {
                if (seat_ && global.name == seatName_)
                    releaseSeat();
            });
    connect(&connection_, &WaylandConnection::disconnected, this, [this] {
        // The proxies are dead; only destroying them is still allowed, and the state is nobody's.
        releaseSeat();
    });
}

WaylandKeyboard::~WaylandKeyboard() {
    releaseSeat();
}

void WaylandKeyboard::bindSeat(const WaylandConnection::Global& global) {
    // The bound version is the lower of the two: a seat offered at 9 is bound at 5, one offered at
    // 3 stays at 3, hence the version checks on release.
    seat_ = connection_.bind<wl_seat>(global, &wl_seat_interface, seatVersion);
    if (!seat_)
        return;
    seatName_ = global.name;
    wl_seat_add_listener(seat_, &seatListener, this);
}

void WaylandKeyboard::releaseSeat() {
    // Goes first, while the seat still exists. Both halves do nothing on null, so a disconnect
    // followed by the destructor releases once.
    releaseKeyboard();
    if (seat_) {
        // A release is a request to the compositor, so it needs a live connection and a new enough
        // version; destroy only frees the client's proxy.
        if (connection_.isConnected() && wl_seat_get_version(seat_) >= WL_SEAT_RELEASE_SINCE_VERSION)
            wl_seat_release(seat_);
        else
            wl_seat_destroy(seat_);
    }
    seat_ = nullptr;
    seatName_ = 0;
}

void WaylandKeyboard::releaseKeyboard() {
    if (!keyboard_)
        return;
    if (connection_.isConnected() && wl_keyboard_get_version(keyboard_) >= WL_KEYBOARD_RELEASE_SINCE_VERSION)
        wl_keyboard_release(keyboard_);
    else
        wl_keyboard_destroy(keyboard_);
    keyboard_ = nullptr;
    // Reached only when a keyboard was held, so repeated releases do not clear the state again.
    state_.forget();
}

void WaylandKeyboard::handleCapabilities(void* data, wl_seat* seat, uint32_t capabilities) {
    auto* self = static_cast<WaylandKeyboard*>(data);
    // The event carries the full set as bits, and comes again when it changes: 3 is pointer (1)
    // plus keyboard (2), so the test holds; 1 alone drops the keyboard.
    const bool hasKeyboard = (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
    // A keyboard asked for while the seat has none stays inert for ever: ask only when it has one.
    if (hasKeyboard && !self->keyboard_) {
        self->keyboard_ = wl_seat_get_keyboard(seat);
        wl_keyboard_add_listener(self->keyboard_, &keyboardListener, self);
    } else if (!hasKeyboard) {
        self->releaseKeyboard();
    }
}

void WaylandKeyboard::handleName(void*, wl_seat*, const char*) {}

void WaylandKeyboard::handleKeymap(void* data, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size) {
    auto* self = static_cast<WaylandKeyboard*>(data);
    if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) {
        qCWarning(tavrinWaylandKeyboard, "The compositor sent a keymap of format %u, not XKB; ignored",
                  format);
        close(fd);
        return;
    }
    void* text = size > 0 ? mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
    // Saved before close(), which may overwrite errno. The mapping itself outlives the descriptor.
    const int mapError = errno;
    close(fd);
    if (text == MAP_FAILED) {
        qCWarning(tavrinWaylandKeyboard, "The compositor's keymap (%u bytes) could not be read: %s; ignored",
                  size, std::strerror(mapError));
        return;
    }
    // The view points into the mapping, so the keymap has to be compiled before munmap below.
    if (!self->state_.takeKeymap(QByteArrayView(static_cast<const char*>(text), qsizetype(size))))
        qCWarning(tavrinWaylandKeyboard, "libxkbcommon could not compile the compositor's keymap; ignored");
    munmap(text, size);
}

void WaylandKeyboard::handleModifiers(void* data, wl_keyboard*, uint32_t, uint32_t depressed,
                                      uint32_t latched, uint32_t locked, uint32_t group) {
    static_cast<WaylandKeyboard*>(data)->state_.takeModifiers(depressed, latched, locked, group);
}
