/*
 * Passes on the extension's Caps Lock reading and its changes. A change of availability counts as
 * one too, since the reading is off while the extension is unavailable.
 */
#include "platform/linux/gnome/GnomeShellCapsLockState.h"

#include "platform/linux/gnome/GnomeShellExtension.h"

GnomeShellCapsLockState::GnomeShellCapsLockState(const GnomeShellExtension& shell) : shell_(shell) {
    connect(&shell_, &GnomeShellExtension::capsLockChanged, this, &CapsLockState::capsLockChanged);
    connect(&shell_, &GnomeShellExtension::availabilityChanged, this, &CapsLockState::capsLockChanged);
}

bool GnomeShellCapsLockState::isCapsLockOn() const {
    return shell_.isCapsLockOn();
}
