#pragma once

class QScreen;
class X11Connection;

// The screen the user works on, as the X server tells it: the one that holds the centre of the active
// window's frame (`_NET_ACTIVE_WINDOW` and the window manager's `_NET_FRAME_EXTENTS`), else the one
// under the pointer; null when neither lies on a screen.
QScreen* x11ActiveScreen(X11Connection& x11);
