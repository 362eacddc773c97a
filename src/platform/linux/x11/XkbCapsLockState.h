#pragma once

#include "platform/CapsLockState.h"

#include <xcb/xcb.h>

class X11Connection;

// Caps Lock as the X server's XKB locked modifiers say, kept current from XKB state notifications,
// each change announced as it arrives.
class XkbCapsLockState : public CapsLockState {
    Q_OBJECT
public:
    explicit XkbCapsLockState(X11Connection* x11, QObject* parent = nullptr);
    bool isCapsLockOn() const override { return isOn_; }
    bool announcesChanges() const override { return hasXkb_; }

private:
    void handleEvent(const xcb_generic_event_t* event);
    void setOn(bool isOn);

    X11Connection* x11_;
    bool hasXkb_ = false;
    bool isOn_ = false;
};
