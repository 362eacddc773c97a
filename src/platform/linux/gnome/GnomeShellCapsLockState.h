#pragma once

#include "platform/CapsLockState.h"

class GnomeShellExtension;

// Caps Lock as Tavrin's GNOME Shell extension last told it (Clutter's keymap); off while it is away.
class GnomeShellCapsLockState : public CapsLockState {
public:
    explicit GnomeShellCapsLockState(const GnomeShellExtension& shell) : shell_(shell) {}
    bool isCapsLockOn() const override;

private:
    const GnomeShellExtension& shell_;
};
