#pragma once

#include <QString>
#include <variant>

// What a HUD shows: an input method's name, or the Caps Lock state.
struct HUDKind {
    struct InputMethod {
        QString name;
        bool operator==(const InputMethod&) const = default;
    };
    struct CapsLock {
        bool isOn = false;
        bool operator==(const CapsLock&) const = default;
    };

    static HUDKind inputMethod(const QString& name) { return HUDKind{InputMethod{name}}; }
    static HUDKind capsLock(bool isOn) { return HUDKind{CapsLock{isOn}}; }

    std::variant<InputMethod, CapsLock> value;
    bool operator==(const HUDKind&) const = default;
};
