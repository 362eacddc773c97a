#pragma once

#include "platform/CapsLockState.h"

class GnomeShellExtension;

// Caps Lock as Tavrin's GNOME Shell extension last told it (Clutter's keymap); off while it is away.
// The extension signals every change, so nothing polls it.
class GnomeShellCapsLockState : public CapsLockState {
public:
    explicit GnomeShellCapsLockState(const GnomeShellExtension& shell);
    bool isCapsLockOn() const override;
    bool announcesChanges() const override { return true; }

private:
    const GnomeShellExtension& shell_;
};
