#pragma once

#include "input_sources/SavedInputMethod.h"

#include <QString>
#include <cstdint>
#include <optional>

// The application the policy regards as active, with the input method known to be in use there.
struct ActiveAppInputState {
    QString bundleId;
    std::optional<SavedInputMethod> inputMethod; // none until one is known

    bool operator==(const ActiveAppInputState&) const = default;
};

// What an activation ended, and the generation its delayed work must still find when it runs.
struct Activation {
    std::optional<ActiveAppInputState> previousState;
    std::int64_t generation = 0;

    bool operator==(const Activation&) const = default;
};
