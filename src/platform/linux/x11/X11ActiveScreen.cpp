#include "platform/linux/x11/X11ActiveScreen.h"

#include "platform/linux/x11/X11Connection.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

namespace {
enum FrameExtent { left, right, top, bottom, extentCount };

// Qt keeps a screen's top left in the server's pixels and scales only its size.
QScreen* screenAt(const QPoint& serverPoint) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (QScreen* screen : screens) {
        const QRect geometry = screen->geometry();
        const QRect inServerPixels(geometry.topLeft(),
                                   (QSizeF(geometry.size()) * screen->devicePixelRatio()).toSize());
        if (inServerPixels.contains(serverPoint))
            return screen;
    }
    return nullptr;
}

std::optional<QPoint> activeWindowCentre(X11Connection& x11) {
    const auto active = x11.valuesProperty(x11.rootWindow(), x11.atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
    if (!active || active->isEmpty() || active->first() == XCB_WINDOW_NONE)
        return std::nullopt;
    const xcb_window_t window = active->first();
    xcb_connection_t* c = x11.connection();
    // Both asked before either answer is awaited: one round trip.
    const xcb_get_geometry_cookie_t size = xcb_get_geometry(c, window);
    const xcb_translate_coordinates_cookie_t place =
        xcb_translate_coordinates(c, window, x11.rootWindow(), 0, 0);
    const XcbReply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, size, nullptr));
    const XcbReply<xcb_translate_coordinates_reply_t> origin(
        xcb_translate_coordinates_reply(c, place, nullptr));
    const auto extents = x11.valuesProperty(window, x11.atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    x11.flush();
    if (!geometry || !origin)
        return std::nullopt; // the window is gone
    QRect frame(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
    if (extents && extents->size() == extentCount)
        frame.adjust(-int(extents->at(left)), -int(extents->at(top)), int(extents->at(right)),
                     int(extents->at(bottom)));
    return frame.center();
}

std::optional<QPoint> pointer(X11Connection& x11) {
    xcb_connection_t* c = x11.connection();
    const XcbReply<xcb_query_pointer_reply_t> reply(
        xcb_query_pointer_reply(c, xcb_query_pointer(c, x11.rootWindow()), nullptr));
    x11.flush();
    if (!reply || !reply->same_screen)
        return std::nullopt;
    return QPoint(reply->root_x, reply->root_y);
}
} // namespace

QScreen* x11ActiveScreen(X11Connection& x11) {
    if (!x11.isConnected())
        return nullptr;
    if (const std::optional<QPoint> centre = activeWindowCentre(x11))
        if (QScreen* screen = screenAt(*centre))
            return screen;
    const std::optional<QPoint> point = pointer(x11);
    return point ? screenAt(*point) : nullptr;
}
