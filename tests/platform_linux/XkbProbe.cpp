#include "XkbProbe.h"

#include "platform/linux/x11/XcbXkb.h"

#include <cstdlib>
#include <memory>

namespace {
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;
}

XkbProbe::XkbProbe(const QByteArray& display) : connection_(xcb_connect(display.constData(), nullptr)) {
    Reply<xcb_xkb_use_extension_reply_t> reply(
        xcb_xkb_use_extension_reply(connection_, xcb_xkb_use_extension(connection_, 1, 0), nullptr), &std::free);
    ready_ = reply && reply->supported;
}

XkbProbe::~XkbProbe() {
    xcb_disconnect(connection_);
}

int XkbProbe::lockedGroup() const {
    Reply<xcb_xkb_get_state_reply_t> state(
        xcb_xkb_get_state_reply(connection_, xcb_xkb_get_state(connection_, XCB_XKB_ID_USE_CORE_KBD), nullptr),
        &std::free);
    return state ? state->lockedGroup : -1;
}

bool XkbProbe::isCapsLockOn() const {
    Reply<xcb_xkb_get_state_reply_t> state(
        xcb_xkb_get_state_reply(connection_, xcb_xkb_get_state(connection_, XCB_XKB_ID_USE_CORE_KBD), nullptr),
        &std::free);
    return state && (state->lockedMods & XCB_MOD_MASK_LOCK);
}

bool XkbProbe::lockGroup(int group) {
    Reply<xcb_generic_error_t> error(
        xcb_request_check(connection_, xcb_xkb_latch_lock_state_checked(connection_, XCB_XKB_ID_USE_CORE_KBD, 0, 0,
                                                                        true, uint8_t(group), 0, false, 0)),
        &std::free);
    return !error;
}

bool XkbProbe::lockCapsLock(bool on) {
    Reply<xcb_generic_error_t> error(
        xcb_request_check(connection_, xcb_xkb_latch_lock_state_checked(connection_, XCB_XKB_ID_USE_CORE_KBD,
                                                                        XCB_MOD_MASK_LOCK, on ? XCB_MOD_MASK_LOCK : 0,
                                                                        false, 0, 0, false, 0)),
        &std::free);
    return !error;
}
