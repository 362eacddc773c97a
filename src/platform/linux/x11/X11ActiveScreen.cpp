/*
 * Finds the screen in use from one batch of X requests. The window that EwmhWorkspace last read as
 * active is measured and widened to its frame, and screenAt matches the centre to a Qt screen. The
 * pointer's position serves when that yields no screen.
 */
#include "platform/linux/x11/X11ActiveScreen.h"

#include "platform/linux/x11/EwmhWorkspace.h"
#include "platform/linux/x11/X11Connection.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <optional>

namespace {
// The order is that of the values in _NET_FRAME_EXTENTS, so the names index the reply directly,
// and extentCount is the number of values to ask for.
enum FrameExtent { left, right, top, bottom, extentCount };

// Qt keeps a screen's top left in the server's pixels and scales only its size.
QScreen* screenAt(const QPoint& serverPoint) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (QScreen* screen : screens) {
        // A screen at (3840, 0) of 1920 by 1080 with ratio 2 becomes 3840 by 2160 server pixels,
        // covering x from 3840 to 7679.
        const QRect geometry = screen->geometry();
        const QRect inServerPixels(geometry.topLeft(),
                                   (QSizeF(geometry.size()) * screen->devicePixelRatio()).toSize());
        if (inServerPixels.contains(serverPoint))
            return screen;
    }
    return nullptr;
}
} // namespace

X11ActiveScreen::X11ActiveScreen(X11Connection& x11, const EwmhWorkspace& workspace)
    : x11_(x11), workspace_(workspace), frameExtentsAtom_(x11_.atom("_NET_FRAME_EXTENTS")) {}

QScreen* X11ActiveScreen::screen() const {
    if (!x11_.isConnected())
        return nullptr;
    xcb_connection_t* c = x11_.connection();
    const xcb_window_t window = workspace_.activeWindow();
    // Everything asked before any answer is awaited: one round trip. A window that is gone answers
    // with errors, and the pointer decides.
    const xcb_query_pointer_cookie_t pointerAsked = xcb_query_pointer(c, x11_.rootWindow());
    // These cookies stay zero when there is no active window. The same test guards the replies
    // below, so they are never waited on.
    xcb_get_geometry_cookie_t sizeAsked{};
    xcb_translate_coordinates_cookie_t placeAsked{};
    xcb_get_property_cookie_t extentsAsked{};
    if (window != XCB_WINDOW_NONE) {
        sizeAsked = xcb_get_geometry(c, window);
        placeAsked = xcb_translate_coordinates(c, window, x11_.rootWindow(), 0, 0);
        extentsAsked =
            xcb_get_property(c, false, window, frameExtentsAtom_, XCB_ATOM_CARDINAL, 0, extentCount);
    }
    const XcbReply<xcb_query_pointer_reply_t> pointer(xcb_query_pointer_reply(c, pointerAsked, nullptr));
    std::optional<QPoint> windowCentre;
    if (window != XCB_WINDOW_NONE) {
        const XcbReply<xcb_get_geometry_reply_t> size(xcb_get_geometry_reply(c, sizeAsked, nullptr));
        const XcbReply<xcb_translate_coordinates_reply_t> place(
            xcb_translate_coordinates_reply(c, placeAsked, nullptr));
        const XcbReply<xcb_get_property_reply_t> extents(xcb_get_property_reply(c, extentsAsked, nullptr));
        if (size && place) {
            QRect frame(place->dst_x, place->dst_y, size->width, size->height);
            // Only exactly four 32-bit values, 16 bytes, are used. Otherwise the window's own
            // rectangle stands for the frame.
            if (extents && extents->format == 32 && extents->type == XCB_ATOM_CARDINAL &&
                xcb_get_property_value_length(extents.get()) == int(extentCount * sizeof(uint32_t))) {
                const auto* edge = static_cast<const uint32_t*>(xcb_get_property_value(extents.get()));
                // A window at (100, 130) of 800 by 600 with extents 5, 5, 30, 5 gives a frame at
                // (95, 100) of 810 by 635.
                frame.adjust(-int(edge[left]), -int(edge[top]), int(edge[right]), int(edge[bottom]));
            }
            windowCentre = frame.center();
        }
    }
    // Waiting for the replies may have moved events into xcb's memory. This call also queues their
    // dispatch.
    x11_.flush();
    if (windowCentre)
        if (QScreen* screen = screenAt(*windowCentre))
            return screen;
    // When same_screen is false the pointer is on another X screen, and its coordinates do not
    // belong to this root.
    return pointer && pointer->same_screen ? screenAt(QPoint(pointer->root_x, pointer->root_y)) : nullptr;
}
