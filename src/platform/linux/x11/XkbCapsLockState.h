#pragma once

#include "platform/CapsLockState.h"

#include <QObject>
#include <xcb/xcb.h>

class X11Connection;

// Caps Lock as the X server's XKB locked modifiers say, kept current from XKB state notifications so
// that the frequent poll is answered from memory.
class XkbCapsLockState : public QObject, public CapsLockState {
    Q_OBJECT
public:
    explicit XkbCapsLockState(X11Connection* x11, QObject* parent = nullptr);
    bool isCapsLockOn() const override { return isOn_; }

private:
    void handleEvent(const xcb_generic_event_t* event);

    X11Connection* x11_;
    bool isOn_ = false;
};
