/*
 * Follows the Lock bit of XKB's locked modifiers. The constructor selects state notifications and
 * reads the starting state; from then on handleEvent() and the loss of the connection both go
 * through setOn(), which signals real changes alone. Without XKB nothing is selected and the state
 * stays off.
 */
#include "platform/linux/x11/XkbCapsLockState.h"

#include "platform/linux/x11/X11Connection.h"
#include "platform/linux/x11/XcbXkb.h"

namespace {
constexpr uint16_t lockedModifierParts = XCB_XKB_STATE_PART_MODIFIER_LOCK;
}

XkbCapsLockState::XkbCapsLockState(X11Connection* x11, QObject* parent) : CapsLockState(parent), x11_(x11) {
    hasXkb_ = x11_->xkbEventBase().has_value();
    if (!hasXkb_)
        return;
    xcb_connection_t* c = x11_->connection();
    xcb_xkb_select_events_details_t details{};
    details.affectState = lockedModifierParts;
    details.stateDetails = lockedModifierParts;
    xcb_xkb_select_events_aux(c, XCB_XKB_ID_USE_CORE_KBD, XCB_XKB_EVENT_TYPE_STATE_NOTIFY, 0, 0, 0, 0,
                              &details);
    connect(x11_, &X11Connection::eventReceived, this, &XkbCapsLockState::handleEvent);

    // Read after selecting the events: a change between the two still arrives as a notification,
    // where the opposite order could miss it.
    XcbReply<xcb_xkb_get_state_reply_t> state(
        xcb_xkb_get_state_reply(c, xcb_xkb_get_state(c, XCB_XKB_ID_USE_CORE_KBD), nullptr));
    if (state)
        isOn_ = state->lockedMods & XCB_MOD_MASK_LOCK;
    // When the server goes away the last state is no longer true.
    connect(x11_, &X11Connection::disconnected, this, [this] { setOn(false); });
    x11_->flush();
}

void XkbCapsLockState::handleEvent(const xcb_generic_event_t* event) {
    // xkbEventType() gives none for other events, which compares unequal here.
    if (x11_->xkbEventType(event) != XCB_XKB_STATE_NOTIFY)
        return;
    const auto* state = reinterpret_cast<const xcb_xkb_state_notify_event_t*>(event);
    setOn(state->lockedMods & XCB_MOD_MASK_LOCK);
}

void XkbCapsLockState::setOn(bool isOn) {
    if (isOn == isOn_)
        return;
    isOn_ = isOn;
    Q_EMIT capsLockChanged();
}
