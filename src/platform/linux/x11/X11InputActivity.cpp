/*
 * Turns XInput2 raw releases on the root window into inputReleased(). The constructor checks the
 * extension, agrees on a version and selects the events, then starts listening on the shared
 * connection; if a step fails it returns with isAvailable_ still false and no signal follows.
 * handleEvent() picks the key and non-wheel button releases out of the connection's event stream.
 */
#include "platform/linux/x11/X11InputActivity.h"

#include "platform/linux/x11/X11Connection.h"
#include "platform/linux/x11/XcbReply.h"

#include <xcb/xinput.h>

namespace {
// Raw events reach every client that selects them on the root window, whoever has the focus or a grab
// (XInput 2.1).
constexpr uint16_t requiredMajor = 2;
constexpr uint16_t requiredMinor = 1;

// Wheel turns arrive as presses and releases of buttons 4 to 7: scrolling never switches input methods.
bool isWheel(const xcb_input_raw_button_release_event_t* event) {
    return event->detail >= 4 && event->detail <= 7;
}
} // namespace

X11InputActivity::X11InputActivity(X11Connection& x11, QObject* parent) : QObject(parent) {
    if (!x11.isConnected())
        return;
    xcb_connection_t* c = x11.connection();
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c, &xcb_input_id);
    if (!extension || !extension->present)
        return;
    XcbReply<xcb_input_xi_query_version_reply_t> version(xcb_input_xi_query_version_reply(
        c, xcb_input_xi_query_version(c, requiredMajor, requiredMinor), nullptr));
    // 2.0 is turned down, 2.1 and 3.0 pass.
    if (!version || version->major_version < requiredMajor ||
        (version->major_version == requiredMajor && version->minor_version < requiredMinor))
        return;
    // The request reads its mask words straight after the header, so the two must stay adjacent;
    // the 1 counts one 32-bit word.
    struct {
        xcb_input_event_mask_t header;
        uint32_t mask;
    } selection{{XCB_INPUT_DEVICE_ALL_MASTER, 1},
                XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE};
    XcbReply<xcb_generic_error_t> error(
        xcb_request_check(c, xcb_input_xi_select_events_checked(c, x11.rootWindow(), 1, &selection.header)));
    if (error)
        return;
    // Generic events share one event code, so the major opcode is what tells XInput's from those
    // of other extensions.
    inputOpcode_ = extension->major_opcode;
    isAvailable_ = true;
    connect(&x11, &X11Connection::eventReceived, this, &X11InputActivity::handleEvent);
    x11.flush();
}

void X11InputActivity::handleEvent(const xcb_generic_event_t* event) {
    if ((event->response_type & 0x7f) != XCB_GE_GENERIC)
        return;
    const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
    if (generic->extension != inputOpcode_)
        return;
    if (generic->event_type == XCB_INPUT_RAW_KEY_RELEASE ||
        (generic->event_type == XCB_INPUT_RAW_BUTTON_RELEASE &&
         !isWheel(reinterpret_cast<const xcb_input_raw_button_release_event_t*>(event))))
        Q_EMIT inputReleased();
}
