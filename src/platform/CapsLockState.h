#pragma once

#include <QObject>

// The keyboard's global Caps Lock state, whichever application has the focus.
class CapsLockState : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool isCapsLockOn() const = 0;
    // Whether capsLockChanged() tells every change; a state that cannot tell has to be polled.
    virtual bool announcesChanges() const { return false; }

Q_SIGNALS:
    // Emitted on the main thread after the state changed.
    void capsLockChanged();
};
