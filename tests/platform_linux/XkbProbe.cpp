/*
 * Reads and changes the keyboard state of one X server over a private xcb connection, opened in
 * the constructor and closed in the destructor. XKB has to be negotiated before its other
 * requests, so the constructor does that first and keeps the outcome for isReady(). The queries
 * and locks then wait for the server's answer.
 */
#include "platform_linux/XkbProbe.h"

#include "platform/linux/x11/X11Connection.h"
#include "platform/linux/x11/XcbXkb.h"

XkbProbe::XkbProbe(const QByteArray& display) : connection_(xcb_connect(display.constData(), nullptr)) {
    XcbReply<xcb_xkb_use_extension_reply_t> reply(
        xcb_xkb_use_extension_reply(connection_, xcb_xkb_use_extension(connection_, 1, 0), nullptr));
    ready_ = reply && reply->supported;
}

XkbProbe::~XkbProbe() {
    xcb_disconnect(connection_);
}

int XkbProbe::lockedGroup() const {
    XcbReply<xcb_xkb_get_state_reply_t> state(xcb_xkb_get_state_reply(
        connection_, xcb_xkb_get_state(connection_, XCB_XKB_ID_USE_CORE_KBD), nullptr));
    // Groups count from 0, so -1 can only mean that no state arrived.
    return state ? state->lockedGroup : -1;
}

bool XkbProbe::isCapsLockOn() const {
    XcbReply<xcb_xkb_get_state_reply_t> state(xcb_xkb_get_state_reply(
        connection_, xcb_xkb_get_state(connection_, XCB_XKB_ID_USE_CORE_KBD), nullptr));
    return state && (state->lockedMods & XCB_MOD_MASK_LOCK);
}

bool XkbProbe::lockGroup(int group) {
    // Waiting for the check means the server has handled the lock on return. The zero modifier
    // masks leave Caps Lock as it was.
    XcbReply<xcb_generic_error_t> error(xcb_request_check(
        connection_, xcb_xkb_latch_lock_state_checked(connection_, XCB_XKB_ID_USE_CORE_KBD, 0, 0, true,
                                                      uint8_t(group), 0, false, 0)));
    return !error;
}

bool XkbProbe::lockCapsLock(bool on) {
    XcbReply<xcb_generic_error_t> error(xcb_request_check(
        connection_, xcb_xkb_latch_lock_state_checked(connection_, XCB_XKB_ID_USE_CORE_KBD, XCB_MOD_MASK_LOCK,
                                                      on ? XCB_MOD_MASK_LOCK : 0, false, 0, 0, false, 0)));
    return !error;
}
