#pragma once

// Whether translucent windows blend with what is behind them. On X11 that needs a compositing manager
// (an owner of _NET_WM_CM_S0); on other platforms it is taken as given.
bool isCompositingManagerRunning();
