/*
 * Answers whether Caps Lock is on by scanning the LED folder on each call and stopping at the
 * first lit LED it can read.
 */
#include "platform/linux/sysfs/SysfsCapsLockState.h"

#include <QDir>
#include <QFile>

SysfsCapsLockState::SysfsCapsLockState(QString ledsFolder) : ledsFolder_(std::move(ledsFolder)) {}

bool SysfsCapsLockState::isCapsLockOn() const {
    const QDir leds(ledsFolder_);
    const QStringList capsLockLeds =
        leds.entryList({QStringLiteral("*::capslock")}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& led : capsLockLeds) {
        QFile brightness(leds.filePath(led + QStringLiteral("/brightness")));
        if (!brightness.open(QIODevice::ReadOnly))
            continue;
        bool isNumber = false;
        // A file holding "1" and a newline is trimmed to 1 and counts as lit; unreadable or
        // non-numeric files are passed over, so no usable LED means off.
        const int value = brightness.readAll().trimmed().toInt(&isNumber);
        if (isNumber && value != 0)
            return true;
    }
    return false;
}
