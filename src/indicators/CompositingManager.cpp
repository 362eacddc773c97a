/*
 * Asks the X server whether a client owns the compositing manager selection of the default screen,
 * in two round trips: one for the selection's atom, one for its owner. Where there is no X11
 * connection to ask, the answer is true.
 */
#include "indicators/CompositingManager.h"

#include <QByteArray>
#include <QGuiApplication>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>
// After Qt: Xlib's macros collide with Qt names.
#include <X11/Xlib.h>

bool isCompositingManagerRunning() {
    // The offscreen platform answers the X11 interface too, without a connection.
    if (QGuiApplication::platformName() != u"xcb")
        return true;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return true;
    const QByteArray selection = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(x11->display()));

    // With only_if_exists set, the lookup doesn't create the atom; an unknown name comes back as
    // XCB_ATOM_NONE.
    const auto atomCookie = xcb_intern_atom(connection, true, selection.size(), selection.constData());
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection, atomCookie, nullptr), &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return false; // nobody ever claimed it

    const auto ownerCookie = xcb_get_selection_owner(connection, atom->atom);
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(connection, ownerCookie, nullptr), &std::free);
    // A failed reply counts as no owner.
    return owner && owner->owner != XCB_WINDOW_NONE;
}
