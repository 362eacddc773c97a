/*
 * Chooses the input method for an application when it is launched or activated, and remembers what
 * is in use there. Reports arrive through the handle methods; a target comes from the settings or
 * the tracker, is selected through callbacks, and after an activation is read back and recorded.
 * Two counters let late work notice that it was overtaken: the generation in appInputState_
 * follows activations, inputMethodPolicyGeneration_ follows the engine's own guards and restores.
 * While isApplyingInputMethodPolicy_ is set, source changes are not recorded as the user's.
 * captureInitialInputMethod seeds the state for the application already in front.
 */
#include "policy/InputMethodPolicyEngine.h"

#include "input_sources/CanonicalText.h"
#include "input_sources/InputMethodManager.h"
#include "platform/Logger.h"
#include "platform/MainQueue.h"
#include "platform/Workspace.h"
#include "policy/AppActivationHUD.h"
#include "settings/AppInputMethodTracker.h"
#include "settings/SettingsManager.h"

#include <QPointer>

namespace {
QString boolText(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// A rule replaces the global values completely, "current" included; only the first rule counts.
const AppInputMethodRule* firstRuleFor(const AppSettings& settings, const QString& bundleId) {
    for (const AppInputMethodRule& rule : settings.appInputMethodRules)
        if (CanonicalText::equal(rule.bundleId, bundleId))
            return &rule;
    // The result points into `settings`, so it holds only while that rule list is unchanged; the
    // callers use it at once and do not keep it.
    return nullptr;
}
} // namespace

InputMethodPolicyEngine::InputMethodPolicyEngine(const Dependencies& dependencies, QObject* parent)
    : QObject(parent), deps_(dependencies) {}

// Runs `step` later on the main queue, or drops it when the engine has been destroyed by then.
// Steps get the engine as an argument and must not capture `this`, which would get round that
// check. Being overtaken is not checked here: each step compares its own generation.
template <typename Step> void InputMethodPolicyEngine::after(double seconds, Step step) {
    deps_.mainQueue.after(seconds, [engine = QPointer(this), step = std::move(step)] {
        if (engine)
            step(*engine);
    });
}

// Wraps an answer callback with the same lifetime check as after(). The inner lambda is generic
// because some questions are answered with a SelectionResult and others with an optional
// SavedInputMethod.
template <typename Step> auto InputMethodPolicyEngine::whenAnswered(Step step) {
    return [engine = QPointer(this), step = std::move(step)](const auto& answer) {
        if (engine)
            step(*engine, answer);
    };
}

// Target resolution.

std::optional<SavedInputMethod> InputMethodPolicyEngine::launchTarget(const QString& bundleId) const {
    const AppSettings& settings = deps_.settingsManager.settings();
    const AppInputMethodRule* rule = firstRuleFor(settings, bundleId);
    return resolveTarget(rule ? rule->launchInputMethod : settings.startupInputMethod, bundleId);
}

std::optional<SavedInputMethod> InputMethodPolicyEngine::activationTarget(const QString& bundleId) const {
    const AppSettings& settings = deps_.settingsManager.settings();
    const AppInputMethodRule* rule = firstRuleFor(settings, bundleId);
    return resolveTarget(rule ? rule->activationInputMethod : settings.activationInputMethod, bundleId);
}

// None means that nothing is to be selected: a launch then does nothing, and an activation learns
// what is in effect instead. A none from the tracker for "last used" is therefore handled just
// like "current".
std::optional<SavedInputMethod> InputMethodPolicyEngine::resolveTarget(const QString& policyValue,
                                                                       const QString& bundleId) const {
    if (CanonicalText::equal(policyValue, currentPolicyValue))
        return std::nullopt;
    if (CanonicalText::equal(policyValue, lastUsedPolicyValue))
        return deps_.tracker.savedInputMethod(bundleId);
    // A policy value carries a name but no source ID, so selectTarget goes straight to the
    // selection by name.
    return SavedInputMethod{policyValue, std::nullopt};
}

// Tries the source ID first and falls back to the name when that does not end in `selected`.
// `isStillWanted` is asked again after each answer, and once it says no the chain stops without
// calling `done`; callers must not rely on `done` for clean-up.
void InputMethodPolicyEngine::selectTarget(
    const SavedInputMethod& target, std::function<bool(const InputMethodPolicyEngine&)> isStillWanted,
    std::function<void(InputMethodPolicyEngine&, SelectionResult)> done) {
    // Everything is captured by value, because `target` and the callbacks may be gone when the
    // answer arrives.
    auto byName = [name = target.name, isStillWanted, done](InputMethodPolicyEngine& asking,
                                                            SelectionResult byId) {
        asking.deps_.inputMethods.selectInputMethodByName(
            name, asking.whenAnswered(
                      [isStillWanted, done, byId](InputMethodPolicyEngine& engine, SelectionResult result) {
                          // When the name is not enabled either, the answer for the ID counts. An
                          // ID that failed followed by a name that is notEnabled reports failed,
                          // and finishRestore needs that difference to decide whether the
                          // remembered method is kept.
                          if (isStillWanted(engine))
                              done(engine, result == SelectionResult::notEnabled ? byId : result);
                      }));
    };
    if (!target.sourceID) {
        // With no ID to try, notEnabled as the earlier answer lets the result of the name through
        // unchanged.
        byName(*this, SelectionResult::notEnabled);
        return;
    }
    deps_.inputMethods.selectInputMethodBySourceID(
        *target.sourceID,
        whenAnswered([isStillWanted, done, byName](InputMethodPolicyEngine& engine, SelectionResult result) {
            // Checked before the fallback too: selecting by name now could override what a newer
            // launch or activation has selected.
            if (!isStillWanted(engine))
                return;
            if (result == SelectionResult::selected)
                done(engine, result);
            else
                byName(engine, result);
        }));
}

// Launch.

void InputMethodPolicyEngine::handleApplicationLaunched(const std::optional<QString>& bundleId) {
    if (!bundleId || isOwn(*bundleId))
        return;
    // An application launched in the background gets nothing.
    if (isFrontmost(*bundleId))
        applyLaunchPolicy(*bundleId);
}

void InputMethodPolicyEngine::applyLaunchPolicy(const QString& bundleId) {
    const std::optional<SavedInputMethod> target = launchTarget(bundleId);
    if (!target)
        return;
    // The guard has to be up before the selection starts, or the source change it causes would be
    // recorded as the user's choice.
    const std::int64_t guardGeneration = beginPolicyGuard(launchGuardDuration);
    launchSelection_ = LaunchSelection{bundleId, guardGeneration, std::nullopt};
    // A later launch or restore selects for itself: this one's answers must not select over it.
    selectTarget(
        *target,
        [guardGeneration](const InputMethodPolicyEngine& engine) {
            // Compares the policy generation and not the activation generation: the activation
            // that normally follows a launch moves the latter on, and that alone must not cancel
            // the launch's selection.
            return engine.inputMethodPolicyGeneration_ == guardGeneration;
        },
        [guardGeneration](InputMethodPolicyEngine& engine, SelectionResult) {
            // The result does not matter here, since learning reads what is in effect whether or
            // not the selection succeeded.
            engine.finishLaunchSelection(guardGeneration);
        });
}

void InputMethodPolicyEngine::finishLaunchSelection(std::int64_t guardGeneration) {
    if (!launchSelection_ || launchSelection_->guardGeneration != guardGeneration)
        return;
    // Emptied before the learning starts, so that an activation from now on no longer waits for
    // this selection.
    const LaunchSelection finished = *std::exchange(launchSelection_, std::nullopt);
    // No activation has asked to learn yet. One that comes later finds launchSelection_ empty and
    // schedules its own learning.
    if (!finished.learningActivation)
        return;
    after(learnDelay, [finished](InputMethodPolicyEngine& engine) {
        engine.learnCurrentInputMethod(finished.bundleId, *finished.learningActivation);
    });
}

bool InputMethodPolicyEngine::isLaunchSelecting(const QString& bundleId) const {
    // A later launch or restore took over from it.
    return launchSelection_ && launchSelection_->guardGeneration == inputMethodPolicyGeneration_ &&
           CanonicalText::equal(launchSelection_->bundleId, bundleId);
}

// Marks source changes as the engine's own for `seconds` and returns the number that identifies
// this guard. If guard 5 begins before the timer of guard 4 fires, that timer finds 5 instead of 4
// and leaves the flag set for the newer guard.
std::int64_t InputMethodPolicyEngine::beginPolicyGuard(double seconds) {
    const std::int64_t guardGeneration = ++inputMethodPolicyGeneration_;
    isApplyingInputMethodPolicy_ = true;
    after(seconds, [guardGeneration](InputMethodPolicyEngine& engine) {
        // A later guard or restore owns the flag now.
        if (engine.inputMethodPolicyGeneration_ == guardGeneration)
            engine.isApplyingInputMethodPolicy_ = false;
    });
    return guardGeneration;
}

// Activation.

void InputMethodPolicyEngine::handleApplicationActivated(const std::optional<QString>& bundleId) {
    // Ends the hold of the previous switch first, so that the early returns below do not leave
    // HUDs held back.
    deps_.activationHUD.setAwaitingAppActivationHUD(false);
    if (!bundleId)
        return;
    // The activation that follows a launch learns once the launch's selection is answered: what is in
    // effect is not known before. Its guard ends here all the same, so that the user's next switch counts;
    // the switch the selection itself reports comes before its answer, while it is still awaited.
    const bool followsLaunch = isLaunchSelecting(*bundleId);
    // Another application came to the front, so the pending launch must not start any learning;
    // its answer will find nothing in finishLaunchSelection.
    if (!followsLaunch)
        launchSelection_.reset();
    endPolicyApplication();

    if (isOwn(*bundleId)) {
        // Choices made while Tavrin is in front belong to no application.
        commit(appInputState_.resetActiveState(), QStringLiteral("Tavrin activated"));
        return;
    }

    const std::optional<SavedInputMethod> target = activationTarget(*bundleId);
    // The target is passed on as the application's input method before it has been selected;
    // finishRestore later replaces it with what was really in effect.
    const Activation activation = appInputState_.activate(*bundleId, target);
    commit(activation.previousState, QStringLiteral("activated ") + *bundleId);
    deps_.logger.log(LogLevel::info,
                     QStringLiteral("Activated ") + *bundleId + QStringLiteral(", generation=") +
                         QString::number(activation.generation) + QStringLiteral(", target=") +
                         (target ? target->logDescription() : QStringLiteral("learn-current")));

    const AppSettings& settings = deps_.settingsManager.settings();
    // Set before the selection or the learning begins, so that the HUDs are already held back when
    // the engine's own switch is reported.
    deps_.activationHUD.setAwaitingAppActivationHUD(settings.showInputHUD &&
                                                    settings.showInputHUDOnAppActivation);

    if (target) {
        // The restore raises the policy generation, which also overtakes a launch selection for
        // this application that is still unanswered.
        restoreInputMethod(*target, *bundleId, activation.generation);
        return;
    }
    if (followsLaunch) {
        // launchSelection_ is certain to be set here: followsLaunch requires it, and nothing since
        // then has cleared it. finishLaunchSelection takes over from this point.
        launchSelection_->learningActivation = activation;
        return;
    }
    after(learnDelay, [bundleId = *bundleId, activation](InputMethodPolicyEngine& engine) {
        engine.learnCurrentInputMethod(bundleId, activation);
    });
}

// Starts the chain selectRestoreTarget, verifyRestore, finishRestore. Unlike a launch guard it
// sets no timer to clear the flag: finishRestore does so, or the next activation or accepted
// deactivation when the chain is overtaken.
void InputMethodPolicyEngine::restoreInputMethod(const SavedInputMethod& target, const QString& bundleId,
                                                 std::int64_t generation) {
    restoringBundleId_ = bundleId;
    // Keeps the timer of an earlier launch guard away from the flag. With guard 7 still running,
    // the restore moves the generation to 8 and the timer for 7 does nothing.
    ++inputMethodPolicyGeneration_;
    isApplyingInputMethodPolicy_ = true;
    after(restoreSelectDelay, [bundleId, generation, target](InputMethodPolicyEngine& engine) {
        engine.selectRestoreTarget(bundleId, generation, target);
    });
}

void InputMethodPolicyEngine::selectRestoreTarget(const QString& bundleId, std::int64_t generation,
                                                  const SavedInputMethod& target) {
    // Overtaken by another activation or deactivation: the flags stay for the next one to clear.
    if (!isStillCurrent(bundleId, generation))
        return;
    selectTarget(
        target,
        [bundleId, generation](const InputMethodPolicyEngine& engine) {
            return engine.isStillCurrent(bundleId, generation);
        },
        [bundleId, generation, target](InputMethodPolicyEngine& answered, SelectionResult result) {
            // The reading waits a little after the answer. The user may switch applications during
            // each wait, so verifyRestore checks again both before it asks and when the answer
            // comes.
            answered.after(restoreVerifyDelay,
                           [bundleId, generation, target, result](InputMethodPolicyEngine& engine) {
                               engine.verifyRestore(bundleId, generation, target, result);
                           });
        });
}

void InputMethodPolicyEngine::verifyRestore(const QString& bundleId, std::int64_t generation,
                                            const SavedInputMethod& target, SelectionResult result) {
    if (!isStillCurrent(bundleId, generation))
        return;
    // What the framework says now: a reading kept from before the switch could be a poll old.
    deps_.inputMethods.readCurrentSavedInputMethod(
        whenAnswered([bundleId, generation, target, result](InputMethodPolicyEngine& engine,
                                                            const std::optional<SavedInputMethod>& actual) {
            if (engine.isStillCurrent(bundleId, generation))
                engine.finishRestore(bundleId, target, result, actual);
        }));
}

void InputMethodPolicyEngine::finishRestore(const QString& bundleId, const SavedInputMethod& target,
                                            SelectionResult result,
                                            const std::optional<SavedInputMethod>& actual) {
    // The application's own memory that could not be selected for now (its framework is gone, starting
    // or refused) stays as it was: what is in effect instead is nobody's choice. One the user no longer
    // has enabled gives way to what is in use.
    const bool keepsMemory =
        result == SelectionResult::failed && deps_.tracker.savedInputMethod(bundleId) == target;
    const bool selected = result == SelectionResult::selected;
    // What was read is recorded, not what was asked for: with target A and a reading of B, B
    // becomes the application's memory unless keepsMemory holds. Without a reading, neither the
    // state nor the tracker is touched.
    if (actual && !keepsMemory) {
        appInputState_.updateInputMethod(bundleId, *actual);
        deps_.tracker.record(*actual, bundleId);
    }
    // Comes only after the reading, so that changes caused by the selection up to here are still
    // ignored. From now on a source change counts as the user's.
    endPolicyApplication();
    deps_.logger.log(LogLevel::info, QStringLiteral("Restored ") + bundleId + QStringLiteral(", target=") +
                                         target.logDescription() + QStringLiteral(", selected=") +
                                         boolText(selected) + QStringLiteral(", actual=") +
                                         (actual ? actual->logDescription() : QStringLiteral("unavailable")));
    // Shows what is in effect, and falls back to the target's name only when nothing could be
    // read.
    deps_.activationHUD.showAppActivationHUD(actual ? actual->name : target.name);
}

void InputMethodPolicyEngine::learnCurrentInputMethod(const QString& bundleId, const Activation& activation) {
    if (!isStillCurrent(bundleId, activation.generation))
        return;
    deps_.inputMethods.readCurrentSavedInputMethod(
        whenAnswered([bundleId, activation](InputMethodPolicyEngine& engine,
                                            const std::optional<SavedInputMethod>& current) {
            if (engine.isStillCurrent(bundleId, activation.generation))
                engine.learn(bundleId, current);
        }));
}

void InputMethodPolicyEngine::learn(const QString& bundleId, const std::optional<SavedInputMethod>& current) {
    // updateInputMethod refuses when the application is not the active one; then nothing is
    // recorded and no HUD is shown.
    if (!current || !appInputState_.updateInputMethod(bundleId, *current))
        return;
    deps_.tracker.record(*current, bundleId);
    deps_.logger.log(LogLevel::info, QStringLiteral("Learned current source for ") + bundleId +
                                         QStringLiteral(": ") + current->logDescription());
    deps_.activationHUD.showAppActivationHUD(current->name);
}

// Deactivation and commits.

void InputMethodPolicyEngine::handleApplicationDeactivated(const std::optional<QString>& bundleId) {
    if (!bundleId || isOwn(*bundleId))
        return;
    const std::optional<ActiveAppInputState> ended = appInputState_.deactivate(*bundleId);
    // When B's activation is reported before A's deactivation, A was already committed as B's
    // previous state. The late report must not reach endPolicyApplication either, since the flags
    // may by now belong to B's restore.
    if (!ended) {
        deps_.logger.log(LogLevel::debug, QStringLiteral("Ignored late deactivation for ") + *bundleId +
                                              QStringLiteral("; active=") + activeBundleIdForLog());
        return;
    }
    endPolicyApplication();
    commit(ended, QStringLiteral("deactivated ") + *bundleId);
}

void InputMethodPolicyEngine::commit(const std::optional<ActiveAppInputState>& state, const QString& reason) {
    // An application left before its input method was learned has none to commit, and its older
    // memory stays as it is.
    if (!state || !state->inputMethod)
        return;
    deps_.tracker.record(*state->inputMethod, state->bundleId);
    deps_.logger.log(LogLevel::debug, QStringLiteral("Committed ") + state->bundleId +
                                          QStringLiteral(" for ") + reason + QStringLiteral(": ") +
                                          state->inputMethod->logDescription());
}

// Leaves inputMethodPolicyGeneration_ alone on purpose: a launch selection that is still
// unanswered stays wanted after the activation that follows it.
void InputMethodPolicyEngine::endPolicyApplication() {
    restoringBundleId_.reset();
    isApplyingInputMethodPolicy_ = false;
}

// Input-source changes and start-up.

void InputMethodPolicyEngine::handleInputSourceChanged() {
    const std::optional<QString> frontmost = deps_.workspace.frontmostApplication();
    if (!frontmost || isOwn(*frontmost))
        return;
    const std::optional<SavedInputMethod> current = deps_.inputMethods.currentSavedInputMethod();
    if (!current)
        return;
    // The change is the engine's own selection, or what its own question brought to light.
    if (isApplyingInputMethodPolicy_ || deps_.inputMethods.isAwaitingAnswer())
        return;
    // Needed besides the flag: a launch guard begun during a restore clears the flag when its
    // timer fires, while the restore itself may still be running.
    if (restoringBundleId_ && CanonicalText::equal(*restoringBundleId_, *frontmost))
        return;
    // Refused when the workspace already names B as frontmost but the engine still has A as
    // active. The change is then only logged, and B's own activation settles what it uses.
    if (appInputState_.updateInputMethod(*frontmost, *current)) {
        deps_.tracker.record(*current, *frontmost);
        deps_.logger.log(LogLevel::info, QStringLiteral("Recorded user source for ") + *frontmost +
                                             QStringLiteral(": ") + current->logDescription());
        return;
    }
    deps_.logger.log(LogLevel::debug, QStringLiteral("Ignored source notification for ") + *frontmost +
                                          QStringLiteral("; active=") + activeBundleIdForLog());
}

// Takes the input method in use as it is, without applying a policy. True only when something was
// recorded.
bool InputMethodPolicyEngine::captureInitialInputMethod() {
    const std::optional<QString> frontmost = deps_.workspace.frontmostApplication();
    if (!frontmost || isOwn(*frontmost))
        return false;
    const std::optional<SavedInputMethod> current = deps_.inputMethods.currentSavedInputMethod();
    // Activated even without a reading, because updateInputMethod accepts only the active
    // application and would otherwise refuse the user's next switch.
    appInputState_.activate(*frontmost, current);
    if (!current) {
        deps_.logger.log(LogLevel::error, QStringLiteral("Initial capture for ") + *frontmost +
                                              QStringLiteral(" had no input source"));
        return false;
    }
    deps_.tracker.record(*current, *frontmost);
    deps_.logger.log(LogLevel::info, QStringLiteral("Captured initial ") + *frontmost + QStringLiteral(": ") +
                                         current->logDescription());
    return true;
}

// Checks.

bool InputMethodPolicyEngine::isStillCurrent(const QString& bundleId, std::int64_t generation) const {
    // The generation catches a switch from A to B and back, after which A is active and frontmost
    // again but older work is out of date. The workspace is asked as well because it may already
    // name another application before its activation is reported.
    return appInputState_.generation() == generation && appInputState_.isActive(bundleId) &&
           isFrontmost(bundleId);
}

bool InputMethodPolicyEngine::isOwn(const QString& bundleId) const {
    // Without an own bundle ID no application counts as Tavrin.
    return deps_.ownBundleId && CanonicalText::equal(*deps_.ownBundleId, bundleId);
}

bool InputMethodPolicyEngine::isFrontmost(const QString& bundleId) const {
    const std::optional<QString> frontmost = deps_.workspace.frontmostApplication();
    return frontmost && CanonicalText::equal(*frontmost, bundleId);
}

QString InputMethodPolicyEngine::activeBundleIdForLog() const {
    return appInputState_.activeState() ? appInputState_.activeState()->bundleId : QStringLiteral("none");
}
