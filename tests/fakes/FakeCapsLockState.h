#pragma once

#include "platform/CapsLockState.h"

class FakeCapsLockState : public CapsLockState {
public:
    bool isCapsLockOn() const override {
        ++reads;
        return on;
    }
    bool on = false;
    mutable int reads = 0;
};
