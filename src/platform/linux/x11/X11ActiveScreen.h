#pragma once

#include <xcb/xcb.h>

class EwmhWorkspace;
class QScreen;
class X11Connection;

// The screen the user works on, as the X server tells it: the one that holds the centre of the active
// window's frame (the window the workspace follows, with the window manager's `_NET_FRAME_EXTENTS`),
// else the one under the pointer. Finding it for a HUD costs one round trip.
class X11ActiveScreen {
public:
    // `x11` and `workspace` must outlive this.
    X11ActiveScreen(X11Connection& x11, const EwmhWorkspace& workspace);

    // Null when neither the active window nor the pointer lies on a screen.
    QScreen* screen() const;

private:
    X11Connection& x11_;
    const EwmhWorkspace& workspace_;
    xcb_atom_t frameExtentsAtom_;
};
