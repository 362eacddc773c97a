#pragma once

#include "platform/CapsLockState.h"

// A Caps Lock the test turns on and off; polled, unless it is told to announce its changes.
class FakeCapsLockState : public CapsLockState {
public:
    explicit FakeCapsLockState(bool announcesChanges = false) : announces(announcesChanges) {}
    bool isCapsLockOn() const override {
        ++reads;
        return on;
    }
    bool announcesChanges() const override { return announces; }
    // The key pressed: the state changes and, like a state that announces, says so.
    void press() {
        on = !on;
        Q_EMIT capsLockChanged();
    }

    bool on = false;
    bool announces = false;
    mutable int reads = 0;
};
