#include "platform/linux/x11/X11CompositingManager.h"

#include "platform/linux/x11/XcbReply.h"

#include <QByteArray>
#include <QGuiApplication>
#include <xcb/xcb.h>
// After Qt: Xlib's macros collide with Qt names.
#include <X11/Xlib.h>

bool X11CompositingManager::isRunning() const {
    // The offscreen platform answers the X11 interface too, without a connection.
    if (QGuiApplication::platformName() != u"xcb")
        return true;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return true;
    const QByteArray selection = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(x11->display()));

    const XcbReply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, true, selection.size(), selection.constData()), nullptr));
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return false; // nobody ever claimed it

    const XcbReply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr));
    return owner && owner->owner != XCB_WINDOW_NONE;
}
