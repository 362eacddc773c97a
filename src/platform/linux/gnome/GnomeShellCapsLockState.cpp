#include "platform/linux/gnome/GnomeShellCapsLockState.h"

#include "platform/linux/gnome/GnomeShellExtension.h"

bool GnomeShellCapsLockState::isCapsLockOn() const {
    return shell_.isCapsLockOn();
}
