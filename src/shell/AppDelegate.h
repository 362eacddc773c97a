#pragma once

#include "policy/InputMethodPolicyEngine.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

class AppInputMethodTracker;
class Application;
class InputMethodManager;
class Logger;
class MainQueue;
class MenuModel;
class SettingsManager;
class StatusBarController;
class TextInputSources;
class Workspace;

// The application's lifecycle: installs the system observers that feed the input-method policy and
// removes them at exit, starts the status bar, and keeps the main menu's standard titles translated.
class AppDelegate : public QObject {
    Q_OBJECT
public:
    struct Collaborators {
        SettingsManager& settingsManager;
        AppInputMethodTracker& tracker;
        InputMethodManager& inputMethods;
        TextInputSources& textInputSources;
        Workspace& workspace;
        Application& application;
        MainQueue& mainQueue;
        Logger& inputSourceLogger;
        StatusBarController& statusBarController;
    };

    static constexpr double secondMenuLocalizationDelay = 0.5;

    explicit AppDelegate(const Collaborators& collaborators, QObject* parent = nullptr);
    ~AppDelegate() override;

    void applicationWillFinishLaunching();
    void applicationDidFinishLaunching();
    void applicationDidBecomeActive();
    // Tavrin was started again while it runs: brings up the settings window. Always handled.
    bool applicationShouldHandleReopen();
    void applicationWillTerminate();

    void scheduleMainMenuLocalization();
    void localizeMainMenu();

    // English standard menu titles and their translations, in a fixed order; built once.
    static const QList<std::pair<QString, QString>>& mainMenuTitleTranslations();

    // The first-run settings step: the last of the deferred launch work. The composition root sets it
    // once the windows exist.
    std::function<void()> firstRunStep;

    const InputMethodPolicyEngine& policyEngine() const { return policyEngine_; }

private:
    void followApplicationsOnceTheWorkspaceAnswers();
    void installWorkspaceObservers();
    void installInputSourceObserver();
    void captureInitialInputMethodOnceAnswered();
    void stopWaitingForFirstAnswers();
    void finishLaunching();
    void removeObserversAndSave();

    Collaborators collaborators_;
    InputMethodPolicyEngine policyEngine_;
    QList<QMetaObject::Connection> workspaceObservers_; // its first answer; activation, launch, deactivation
    std::optional<QMetaObject::Connection> inputSourceObserver_;
    QList<QMetaObject::Connection> firstAnswerObservers_; // while the first capture waits for the sources
};
