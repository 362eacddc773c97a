/*
 * Keeps no Caps Lock value of its own: queries read the keyboard state directly, and that state's
 * change signal is passed on.
 */
#include "platform/linux/wayland/WaylandCapsLockState.h"

#include "platform/linux/wayland/WaylandKeyboardState.h"

WaylandCapsLockState::WaylandCapsLockState(const WaylandKeyboardState& keyboard, QObject* parent)
    : CapsLockState(parent), keyboard_(keyboard) {
    connect(&keyboard_, &WaylandKeyboardState::capsLockChanged, this, &CapsLockState::capsLockChanged);
}

bool WaylandCapsLockState::isCapsLockOn() const {
    return keyboard_.isCapsLockOn();
}
