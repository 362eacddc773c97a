#pragma once

#include "platform/CapsLockState.h"

#include <QString>

// Caps Lock from the keyboards' LEDs in sysfs, for sessions without an X server: on when any
// `<ledsFolder>/*::capslock/brightness` is not 0. Read afresh on every call, so keyboards plugged in
// later count too.
class SysfsCapsLockState : public CapsLockState {
public:
    explicit SysfsCapsLockState(QString ledsFolder = QStringLiteral("/sys/class/leds"));
    bool isCapsLockOn() const override;

private:
    QString ledsFolder_;
};
