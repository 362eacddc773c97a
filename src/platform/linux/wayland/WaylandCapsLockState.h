#pragma once

#include "platform/CapsLockState.h"

class WaylandKeyboardState;

// Caps Lock as the modifiers sent to Tavrin's own wl_keyboard tell it (the locked Lock modifier): for a
// compositor that sends them to every client (labwc), so nothing polls. Off until they are told.
class WaylandCapsLockState : public CapsLockState {
public:
    explicit WaylandCapsLockState(const WaylandKeyboardState& keyboard, QObject* parent = nullptr);
    bool isCapsLockOn() const override;
    bool announcesChanges() const override { return true; }

private:
    const WaylandKeyboardState& keyboard_;
};
