#pragma once

#include "input_sources/InputMethodManager.h"
#include "policy/AppInputStateCoordinator.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class AppActivationHUD;
class AppInputMethodTracker;
class Logger;
class MainQueue;
class SettingsManager;
class Workspace;

// Decides, on every application launch, activation and deactivation and on every input-source
// change, which input method to select, which to remember for which application, and which changes
// are its own doing and must not be taken for the user's choice. Selections and the readings that
// check them are answered later: every answer first asks whether it is still wanted, since another
// activation may have overtaken it meanwhile.
class InputMethodPolicyEngine : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        SettingsManager& settingsManager;
        AppInputMethodTracker& tracker;
        InputMethodManager& inputMethods;
        Workspace& workspace;
        std::optional<QString> ownBundleId; // nothing counts as own when this is none
        MainQueue& mainQueue;
        Logger& logger;
        AppActivationHUD& activationHUD;
    };

    static constexpr double launchGuardDuration = 0.85;
    static constexpr double restoreSelectDelay = 0.06;
    static constexpr double restoreVerifyDelay = 0.04;
    static constexpr double learnDelay = 0.12;

    explicit InputMethodPolicyEngine(const Dependencies& dependencies, QObject* parent = nullptr);

    void handleApplicationLaunched(const std::optional<QString>& bundleId);
    void handleApplicationActivated(const std::optional<QString>& bundleId);
    void handleApplicationDeactivated(const std::optional<QString>& bundleId);
    // Runs after the input source service has refreshed itself for the same notification.
    void handleInputSourceChanged();
    // At start-up, before any workspace event is handled. Whether an input method was captured.
    bool captureInitialInputMethod();

    const AppInputStateCoordinator& appInputState() const { return appInputState_; }
    const std::optional<QString>& restoringBundleId() const { return restoringBundleId_; }
    bool isApplyingInputMethodPolicy() const { return isApplyingInputMethodPolicy_; }
    std::int64_t inputMethodPolicyGeneration() const { return inputMethodPolicyGeneration_; }

private:
    std::optional<SavedInputMethod> launchTarget(const QString& bundleId) const;
    std::optional<SavedInputMethod> activationTarget(const QString& bundleId) const;
    std::optional<SavedInputMethod> resolveTarget(const QString& policyValue, const QString& bundleId) const;
    // By source id, then by display name. After each answer, stops unless `isStillWanted`; else tells
    // `done` how it ended: failed when either way failed and neither selected.
    void selectTarget(const SavedInputMethod& target,
                      std::function<bool(const InputMethodPolicyEngine&)> isStillWanted,
                      std::function<void(InputMethodPolicyEngine&, SelectionResult)> done);

    void applyLaunchPolicy(const QString& bundleId);
    void finishLaunchSelection(std::int64_t guardGeneration);
    // Whether `bundleId`'s launch is selecting and its answer is still to come.
    bool isLaunchSelecting(const QString& bundleId) const;
    std::int64_t beginPolicyGuard(double seconds);
    void restoreInputMethod(const SavedInputMethod& target, const QString& bundleId, std::int64_t generation);
    void selectRestoreTarget(const QString& bundleId, std::int64_t generation,
                             const SavedInputMethod& target);
    void verifyRestore(const QString& bundleId, std::int64_t generation, const SavedInputMethod& target,
                       SelectionResult result);
    void finishRestore(const QString& bundleId, const SavedInputMethod& target, SelectionResult result,
                       const std::optional<SavedInputMethod>& actual);
    void learnCurrentInputMethod(const QString& bundleId, const Activation& activation);
    void learn(const QString& bundleId, const std::optional<SavedInputMethod>& current);
    void commit(const std::optional<ActiveAppInputState>& state, const QString& reason);
    void endPolicyApplication();

    // True while `bundleId` is still the active and frontmost application of `generation`.
    bool isStillCurrent(const QString& bundleId, std::int64_t generation) const;
    bool isOwn(const QString& bundleId) const;
    bool isFrontmost(const QString& bundleId) const;
    QString activeBundleIdForLog() const;
    // Runs `step` on the main queue later, unless the engine is gone by then.
    template <typename Step> void after(double seconds, Step step);
    // `step` as the receiver of an answer, which does nothing once the engine is gone.
    template <typename Step> auto whenAnswered(Step step);

    Dependencies deps_;
    AppInputStateCoordinator appInputState_;
    // A launch's selection until it is answered; the activation of its application that leaves the
    // input method as it is learns only then, what the launch selected.
    struct LaunchSelection {
        QString bundleId;
        std::int64_t guardGeneration = 0;
        std::optional<Activation> learningActivation;
    };
    std::optional<LaunchSelection> launchSelection_;
    std::optional<QString> restoringBundleId_;
    bool isApplyingInputMethodPolicy_ = false;
    std::int64_t inputMethodPolicyGeneration_ = 0;
};
