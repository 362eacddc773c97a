#pragma once

#include <QObject>
#include <xcb/xcb.h>

class QScreen;
class X11Connection;

// The screen the user works on, as the X server tells it: the one that holds the centre of the active
// window's frame (`_NET_ACTIVE_WINDOW` and the window manager's `_NET_FRAME_EXTENTS`), else the one
// under the pointer. The active window is followed as it changes, so that finding the screen for a HUD
// costs one round trip.
class X11ActiveScreen : public QObject {
    Q_OBJECT
public:
    // `x11` must outlive this.
    explicit X11ActiveScreen(X11Connection& x11, QObject* parent = nullptr);

    // Null when neither the active window nor the pointer lies on a screen.
    QScreen* screen() const;

private:
    void handleEvent(const xcb_generic_event_t* event);
    void readActiveWindow();

    X11Connection& x11_;
    xcb_atom_t activeWindowAtom_ = XCB_ATOM_NONE;
    xcb_atom_t frameExtentsAtom_ = XCB_ATOM_NONE;
    xcb_window_t activeWindow_ = XCB_WINDOW_NONE;
};
