#pragma once

#include "policy/ActiveAppInputState.h"

#include <cstdint>
#include <optional>

// Which application is active and what it types with. Every change of the active application, and
// every activation, moves the generation on, so delayed work can tell that it has been overtaken.
class AppInputStateCoordinator {
public:
    // Always a new generation; the same application again keeps an input method it already knew.
    Activation activate(const QString& bundleId, const std::optional<SavedInputMethod>& inputMethod);
    // The state that ended, or none when `bundleId` is not the active application (a late report).
    std::optional<ActiveAppInputState> deactivate(const QString& bundleId);
    std::optional<ActiveAppInputState> resetActiveState();
    // True when `bundleId` is the active application and now has `inputMethod`.
    bool updateInputMethod(const QString& bundleId, const SavedInputMethod& inputMethod);

    const std::optional<ActiveAppInputState>& activeState() const { return activeState_; }
    std::int64_t generation() const { return generation_; }
    bool isActive(const QString& bundleId) const;

private:
    std::optional<ActiveAppInputState> activeState_;
    std::int64_t generation_ = 0;
};
