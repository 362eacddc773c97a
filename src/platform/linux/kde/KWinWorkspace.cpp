/*
 * Turns window reports into application launches and activations. windows_ maps each window key to
 * its application, and a launch is a new window whose application has no other window there.
 * Launches and the loss of the active window are both delayed through the queue, so that what
 * follows can still change the outcome. The first report about the active window, even that there
 * is none, also marks the workspace as answered.
 */
#include "platform/linux/kde/KWinWorkspace.h"

#include "platform/MainQueue.h"
#include "platform/linux/xdg/DesktopEntryIndex.h"

#include <unistd.h>

KWinWorkspace::KWinWorkspace(KWinWindowReports& reports, DesktopEntryIndex& desktopEntries, MainQueue& queue,
                             QString ownApplicationId, QObject* parent)
    : WindowTrackingWorkspace(parent), desktopEntries_(desktopEntries), queue_(queue),
      ownApplicationId_(std::move(ownApplicationId)) {
    connect(&reports, &KWinWindowReports::scriptStarted, this, &KWinWorkspace::scriptStarted);
    connect(&reports, &KWinWindowReports::windowAdded, this, &KWinWorkspace::windowAdded);
    connect(&reports, &KWinWindowReports::windowRemoved, this, &KWinWorkspace::windowRemoved);
    connect(&reports, &KWinWindowReports::windowActivated, this, &KWinWorkspace::windowActivated);
    connect(&reports, &KWinWindowReports::activeWindowCleared, this, &KWinWorkspace::activeWindowCleared);
}

// A script started again (KWin restarted, or the script was reloaded) lists the windows afresh.
void KWinWorkspace::scriptStarted() {
    windows_.clear();
    forgetLaunches();
}

void KWinWorkspace::windowAdded(const KWinWindowReports::Window& window, bool existing) {
    const WindowApplication application = applicationOf(window);
    // This has to be asked before the insert below, or the new window would count as proof that
    // its application was already running.
    const bool isLaunch = !existing && !isRunning(application.key);
    windows_.insert(window.key, application);
    // If an application's only window closes and another opens within the grace time, isRunning()
    // is false again, but the launch still pending covers both.
    if (!isLaunch || isLaunchPending(application.key))
        return;
    expectLaunch(application);
    queue_.after(launchGraceSeconds, [self = QPointer(this), key = application.key] {
        if (self)
            self->emitLaunch(key);
    });
}

void KWinWorkspace::windowRemoved(const QString& key) {
    windows_.remove(key);
}

void KWinWorkspace::windowActivated(const KWinWindowReports::Window& window,
                                    const KWinWindowReports::Output& output) {
    // Makes a deactivation still waiting in activeWindowCleared() stale.
    ++activationGeneration_;
    activeOutput_ = output;
    // KWin 5.27 activates a new Wayland window before it reports it added: the window is new all the
    // same, and its launch comes before this activation.
    if (!windows_.contains(window.key))
        windowAdded(window, false);
    makeFrontmost(windows_.value(window.key));
    answer();
}

void KWinWorkspace::activeWindowCleared() {
    // If clearing makes the generation 7 and a window is activated before the gap is over, it
    // becomes 8 and the timer holding 7 does nothing. activeOutput_ is kept, so the last output
    // stays known.
    const std::uint64_t generation = ++activationGeneration_;
    queue_.after(focusGapSeconds, [self = QPointer(this), generation] {
        if (self && generation == self->activationGeneration_)
            self->makeFrontmost(std::nullopt);
    });
    answer();
}

void KWinWorkspace::answer() {
    // The exchange lets the signal out once, however many reports follow.
    if (!std::exchange(hasAnswered_, true))
        Q_EMIT answered();
}

KWinWorkspace::WindowApplication KWinWorkspace::applicationOf(const KWinWindowReports::Window& window) {
    // The process id is checked first, so own windows get the given id whatever their class or
    // desktop file says.
    if (window.pid == int(::getpid()))
        return {ownApplicationId_, ownApplicationId_};
    const auto given = [](const QString& text) {
        return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    };
    const std::optional<QString> id =
        desktopEntries_.applicationId(given(window.desktopFileName), given(window.resourceClass));
    if (id)
        return {*id, id};
    // An application that can't be resolved has no id and gets a key made from its window, so two
    // such windows count as two applications.
    return {QStringLiteral("window:") + window.key, std::nullopt};
}

bool KWinWorkspace::isRunning(const QString& applicationKey) const {
    return std::any_of(windows_.cbegin(), windows_.cend(),
                       [&applicationKey](const WindowApplication& application) {
                           return application.key == applicationKey;
                       });
}
