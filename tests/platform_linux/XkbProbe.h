#pragma once

#include <QByteArray>
#include <xcb/xcb.h>

// A test's own view of the server's keyboard state, on its own connection: the locked group and the
// Caps Lock modifier, and a group lock the way a layout switcher makes one (xdotool cannot).
class XkbProbe {
public:
    explicit XkbProbe(const QByteArray& display);
    ~XkbProbe();
    XkbProbe(const XkbProbe&) = delete;
    XkbProbe& operator=(const XkbProbe&) = delete;

    bool isReady() const { return ready_; }
    int lockedGroup() const;
    bool isCapsLockOn() const;
    bool lockGroup(int group);
    // Locks or unlocks the Caps Lock modifier directly, without a key press.
    bool lockCapsLock(bool on);

private:
    xcb_connection_t* connection_;
    bool ready_ = false;
};
