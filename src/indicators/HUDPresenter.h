#pragma once

#include "indicators/HUDKind.h"

// Puts a HUD on screen. May be called from any thread.
class HUDPresenter {
public:
    virtual ~HUDPresenter() = default;
    virtual void show(const HUDKind& kind) = 0;
};
