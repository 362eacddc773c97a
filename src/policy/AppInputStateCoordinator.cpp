/*
 * Keeps the one active application and a counter that dates it. Callers remember the counter from
 * an activation and compare it later; the returned earlier state is theirs to save, as nothing is
 * stored here.
 */
#include "policy/AppInputStateCoordinator.h"

#include "input_sources/CanonicalText.h"

#include <utility>

bool AppInputStateCoordinator::isActive(const QString& bundleId) const {
    return activeState_ && CanonicalText::equal(activeState_->bundleId, bundleId);
}

Activation AppInputStateCoordinator::activate(const QString& bundleId,
                                              const std::optional<SavedInputMethod>& inputMethod) {
    ++generation_;
    if (isActive(bundleId)) {
        if (!activeState_->inputMethod && inputMethod)
            activeState_->inputMethod = inputMethod;
        // Nothing ended, so there is no previous state, yet work delayed by the earlier activation
        // is now outdated.
        return Activation{std::nullopt, generation_};
    }
    auto previous = std::exchange(activeState_, ActiveAppInputState{bundleId, inputMethod});
    return Activation{std::move(previous), generation_};
}

std::optional<ActiveAppInputState> AppInputStateCoordinator::deactivate(const QString& bundleId) {
    if (!isActive(bundleId))
        return std::nullopt;
    ++generation_;
    return std::exchange(activeState_, std::nullopt);
}

std::optional<ActiveAppInputState> AppInputStateCoordinator::resetActiveState() {
    ++generation_;
    return std::exchange(activeState_, std::nullopt);
}

bool AppInputStateCoordinator::updateInputMethod(const QString& bundleId,
                                                 const SavedInputMethod& inputMethod) {
    // The generation stays as it is on purpose of the comparison: learning an input method does
    // not overtake pending work.
    if (!isActive(bundleId))
        return false;
    activeState_->inputMethod = inputMethod;
    return true;
}
