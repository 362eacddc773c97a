#pragma once

// The keyboard's global Caps Lock state, whichever application has the focus.
class CapsLockState {
public:
    virtual ~CapsLockState() = default;
    virtual bool isCapsLockOn() const = 0;
};
