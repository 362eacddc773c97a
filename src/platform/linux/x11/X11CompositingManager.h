#pragma once

#include "platform/CompositingManager.h"

// The compositing manager of the display Qt shows its windows on: the owner of `_NET_WM_CM_S<n>` for
// Qt's default screen n, looked up on every call so that one started or stopped later counts. Without
// Qt's xcb platform (Wayland, offscreen) windows are taken to blend.
class X11CompositingManager : public CompositingManager {
public:
    bool isRunning() const override;
};
