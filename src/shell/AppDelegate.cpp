/*
 * Carries the application from launch to exit. Before launching finishes, it connects input source
 * changes to the policy engine, then holds back application tracking and the starting capture
 * until the workspace has answered. After launching, a queued step starts the status bar, asks for
 * menu translation and runs the first-run step. Connection handles are kept so that they can be
 * cut at exit before the tracker is saved. Menu translation is queued on the main queue and
 * repeated at several moments, because titles can appear after start-up.
 */
#include "shell/AppDelegate.h"

#include "input_sources/InputMethodManager.h"
#include "platform/Application.h"
#include "platform/Localized.h"
#include "platform/MainQueue.h"
#include "platform/TextInputSources.h"
#include "platform/Workspace.h"
#include "settings/AppInputMethodTracker.h"
#include "settings/SettingsManager.h"
#include "shell/MenuModel.h"
#include "shell/StatusBarController.h"

#include <QPointer>

namespace {
// Walks the menu depth-first: an item's own title first, then its submenu.
void translateTitles(MenuModel& menu, const QList<std::pair<QString, QString>>& translations) {
    for (qsizetype index = 0; index < menu.items().size(); ++index) {
        const QString title = menu.items().at(index).title;
        // The match is exact and the first hit wins. A title that is no key, such as "Tavrin" on
        // the application menu, stays as it is, but its submenu is still visited.
        for (const auto& [english, translated] : translations)
            if (english == title) {
                menu.setItemTitle(index, translated);
                break;
            }
        if (const auto& submenu = menu.items().at(index).submenu)
            translateTitles(*submenu, translations);
    }
}
} // namespace

// Copying the collaborators copies references, so the objects behind them must outlive this
// delegate. The engine receives the same objects by position, so the order of this braced list has
// to follow its dependencies' declaration.
AppDelegate::AppDelegate(const Collaborators& collaborators, QObject* parent)
    : QObject(parent), collaborators_(collaborators),
      policyEngine_({collaborators.settingsManager, collaborators.tracker, collaborators.inputMethods,
                     collaborators.workspace, collaborators.application.bundleIdentifier(),
                     collaborators.mainQueue, collaborators.inputSourceLogger,
                     collaborators.statusBarController}) {}

AppDelegate::~AppDelegate() = default;

const QList<std::pair<QString, QString>>& AppDelegate::mainMenuTitleTranslations() {
    // Filled on the first call and kept for the life of the process: the translations are those
    // localized() returned at that moment, and a later change of language does not reach them.
    static const QList<std::pair<QString, QString>> translations = [] {
        // Both spellings of the ellipsis occur in standard menus, so both are keys.
        static const char* const titles[] = {
            QT_TRANSLATE_NOOP("Tavrin", "About Tavrin"),
            QT_TRANSLATE_NOOP("Tavrin", "Settings..."),
            QT_TRANSLATE_NOOP("Tavrin", "Settings…"),
            QT_TRANSLATE_NOOP("Tavrin", "Preferences..."),
            QT_TRANSLATE_NOOP("Tavrin", "Preferences…"),
            QT_TRANSLATE_NOOP("Tavrin", "Services"),
            QT_TRANSLATE_NOOP("Tavrin", "Hide Tavrin"),
            QT_TRANSLATE_NOOP("Tavrin", "Hide Others"),
            QT_TRANSLATE_NOOP("Tavrin", "Show All"),
            QT_TRANSLATE_NOOP("Tavrin", "Quit Tavrin"),
            QT_TRANSLATE_NOOP("Tavrin", "File"),
            QT_TRANSLATE_NOOP("Tavrin", "Close"),
            QT_TRANSLATE_NOOP("Tavrin", "Edit"),
            QT_TRANSLATE_NOOP("Tavrin", "Undo"),
            QT_TRANSLATE_NOOP("Tavrin", "Redo"),
            QT_TRANSLATE_NOOP("Tavrin", "Cut"),
            QT_TRANSLATE_NOOP("Tavrin", "Copy"),
            QT_TRANSLATE_NOOP("Tavrin", "Paste"),
            QT_TRANSLATE_NOOP("Tavrin", "Paste and Match Style"),
            QT_TRANSLATE_NOOP("Tavrin", "Delete"),
            QT_TRANSLATE_NOOP("Tavrin", "Select All"),
            QT_TRANSLATE_NOOP("Tavrin", "Start Dictation..."),
            QT_TRANSLATE_NOOP("Tavrin", "Start Dictation…"),
            QT_TRANSLATE_NOOP("Tavrin", "Emoji & Symbols"),
            QT_TRANSLATE_NOOP("Tavrin", "View"),
            QT_TRANSLATE_NOOP("Tavrin", "Enter Full Screen"),
            QT_TRANSLATE_NOOP("Tavrin", "Window"),
            QT_TRANSLATE_NOOP("Tavrin", "Minimize"),
            QT_TRANSLATE_NOOP("Tavrin", "Zoom"),
            QT_TRANSLATE_NOOP("Tavrin", "Bring All to Front"),
            QT_TRANSLATE_NOOP("Tavrin", "Help"),
            QT_TRANSLATE_NOOP("Tavrin", "Tavrin Help"),
        };
        QList<std::pair<QString, QString>> result;
        // QT_TRANSLATE_NOOP only marks a literal for extraction and yields it unchanged, so one
        // string serves both as the English key and as the text to look up.
        for (const char* title : titles)
            result.append({QString::fromUtf8(title), localized(title)});
        return result;
    }();
    return translations;
}

// Input source changes are followed at once, even while the workspace is still silent; application
// events have to wait for its first answer.
void AppDelegate::applicationWillFinishLaunching() {
    installInputSourceObserver();
    followApplicationsOnceTheWorkspaceAnswers();
}

// The first capture needs the front application. A workspace that has yet to tell it (KWin's script, on
// a busy machine) is waited for, however long it takes: its first answer is the capture, not an
// activation, and no event of its own comes before it.
void AppDelegate::followApplicationsOnceTheWorkspaceAnswers() {
    // The observers are in place before the capture, so an activation that arrives while the
    // capture still waits for its sources reaches the engine.
    const auto follow = [this] {
        installWorkspaceObservers();
        captureInitialInputMethodOnceAnswered();
    };
    if (collaborators_.workspace.hasAnswered()) {
        follow();
        return;
    }
    // Single shot, because a second run of follow would connect the handlers again and each
    // activation would be handled twice. The handle joins the workspace list so that exiting
    // before the answer also cancels the wait.
    workspaceObservers_.append(connect(&collaborators_.workspace, &Workspace::answered, &policyEngine_,
                                       follow, Qt::SingleShotConnection));
}

// Sources that tell no input method by then (a daemon still starting, KWin still reading its layouts on a
// busy machine): the capture says so now, and takes the first one they tell, unless an activation came
// first.
void AppDelegate::captureInitialInputMethodOnceAnswered() {
    // A true result ends the work here. Otherwise the connections below try again when the sources
    // report something.
    if (policyEngine_.captureInitialInputMethod())
        return;
    const auto captureWhenTold = [this] {
        // A refresh or a framework change may still bring no input method; the connections then
        // stay and the next signal is tried.
        if (!collaborators_.inputMethods.currentSavedInputMethod())
            return;
        // Waiting ends before the capture, so a signal raised by the capture itself cannot start
        // another one.
        stopWaitingForFirstAnswers();
        policyEngine_.captureInitialInputMethod();
    };
    TextInputSources& sources = collaborators_.textInputSources;
    firstAnswerObservers_.append(
        connect(&sources, &TextInputSources::sourcesRefreshed, &policyEngine_, captureWhenTold));
    firstAnswerObservers_.append(
        connect(&sources, &TextInputSources::frameworkChanged, &policyEngine_, captureWhenTold));
    // The engine's own activation handler was connected earlier, in installWorkspaceObservers, and
    // Qt calls slots in connection order: the engine handles the activation first, then the wait
    // is dropped.
    firstAnswerObservers_.append(connect(&collaborators_.workspace, &Workspace::applicationActivated,
                                         &policyEngine_, [this] { stopWaitingForFirstAnswers(); }));
}

void AppDelegate::stopWaitingForFirstAnswers() {
    // as_const keeps the range loop from detaching the implicitly shared list. Clearing it
    // afterwards makes another call do nothing.
    for (const QMetaObject::Connection& connection : std::as_const(firstAnswerObservers_))
        disconnect(connection);
    firstAnswerObservers_.clear();
}

void AppDelegate::installWorkspaceObservers() {
    // The engine is the connections' context: they end with it.
    Workspace& workspace = collaborators_.workspace;
    workspaceObservers_.append(connect(&workspace, &Workspace::applicationActivated, &policyEngine_,
                                       &InputMethodPolicyEngine::handleApplicationActivated));
    workspaceObservers_.append(connect(&workspace, &Workspace::applicationLaunched, &policyEngine_,
                                       &InputMethodPolicyEngine::handleApplicationLaunched));
    workspaceObservers_.append(connect(&workspace, &Workspace::applicationDeactivated, &policyEngine_,
                                       &InputMethodPolicyEngine::handleApplicationDeactivated));
}

void AppDelegate::installInputSourceObserver() {
    // The lambda uses the delegate while the engine is the context. That works because the engine
    // is a member: its destruction cuts the connection.
    inputSourceObserver_ = connect(&collaborators_.textInputSources, &TextInputSources::selectedSourceChanged,
                                   &policyEngine_, [this] {
                                       // The engine reads what the input source service has just refreshed.
                                       collaborators_.inputMethods.updateCurrentInputMethod();
                                       policyEngine_.handleInputSourceChanged();
                                   });
}

void AppDelegate::applicationDidFinishLaunching() {
    // The remaining launch work runs on a later turn of the main loop. The QPointer becomes null
    // if the delegate is destroyed before then, and the step is skipped.
    collaborators_.mainQueue.async([delegate = QPointer(this)] {
        if (delegate)
            delegate->finishLaunching();
    });
}

// The menu pass is only queued here, so the first-run step below runs before any title is
// translated by it.
void AppDelegate::finishLaunching() {
    collaborators_.settingsManager.syncLaunchAtLoginStatus();
    collaborators_.statusBarController.start();
    scheduleMainMenuLocalization();
    // Menus the platform fills in after start-up get their titles translated too.
    collaborators_.mainQueue.after(secondMenuLocalizationDelay, [delegate = QPointer(this)] {
        if (delegate)
            delegate->scheduleMainMenuLocalization();
    });
    // Calling an empty std::function throws, so a step that was never set is skipped.
    if (firstRunStep)
        firstRunStep();
}

void AppDelegate::applicationDidBecomeActive() {
    scheduleMainMenuLocalization();
}

bool AppDelegate::applicationShouldHandleReopen() {
    scheduleMainMenuLocalization();
    collaborators_.statusBarController.openSettings();
    return true;
}

void AppDelegate::applicationWillTerminate() {
    removeObserversAndSave();
}

// Observers go first and the tracker is saved last, so events from these connections cannot reach
// the engine after the save. The list may also hold the wait for the workspace's first answer.
void AppDelegate::removeObserversAndSave() {
    for (const QMetaObject::Connection& observer : std::as_const(workspaceObservers_))
        disconnect(observer);
    workspaceObservers_.clear();
    if (inputSourceObserver_) {
        disconnect(*inputSourceObserver_);
        // Resetting the optional lets a second call pass over the disconnect.
        inputSourceObserver_.reset();
    }
    collaborators_.tracker.save();
}

void AppDelegate::scheduleMainMenuLocalization() {
    collaborators_.mainQueue.async([delegate = QPointer(this)] {
        if (delegate)
            delegate->localizeMainMenu();
    });
}

void AppDelegate::localizeMainMenu() {
    // Without a main menu there is nothing to translate. Titles that already carry their
    // translation cause no change signal, since setItemTitle ignores equal text.
    if (MenuModel* menu = collaborators_.application.mainMenu())
        translateTitles(*menu, mainMenuTitleTranslations());
}
