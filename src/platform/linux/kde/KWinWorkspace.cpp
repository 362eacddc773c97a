#include "platform/linux/kde/KWinWorkspace.h"

#include "platform/MainQueue.h"
#include "platform/linux/xdg/DesktopEntryIndex.h"

#include <unistd.h>

KWinWorkspace::KWinWorkspace(KWinWindowReports& reports, DesktopEntryIndex& desktopEntries, MainQueue& queue,
                             QString ownApplicationId, QObject* parent)
    : Workspace(parent), desktopEntries_(desktopEntries), queue_(queue),
      ownApplicationId_(std::move(ownApplicationId)) {
    connect(&reports, &KWinWindowReports::scriptStarted, this, &KWinWorkspace::scriptStarted);
    connect(&reports, &KWinWindowReports::windowAdded, this, &KWinWorkspace::windowAdded);
    connect(&reports, &KWinWindowReports::windowRemoved, this, &KWinWorkspace::windowRemoved);
    connect(&reports, &KWinWindowReports::windowActivated, this, &KWinWorkspace::windowActivated);
    connect(&reports, &KWinWindowReports::activeWindowCleared, this, &KWinWorkspace::activeWindowCleared);
}

std::optional<QString> KWinWorkspace::frontmostApplication() const {
    return active_ ? active_->id : std::nullopt;
}

// A script started again (KWin restarted, or the script was reloaded) lists the windows afresh.
void KWinWorkspace::scriptStarted() {
    windows_.clear();
    pendingLaunches_.clear();
}

void KWinWorkspace::windowAdded(const KWinWindowReports::Window& window, bool existing) {
    const WindowApplication application = applicationOf(window);
    const bool isLaunch = !existing && !isRunning(application.key);
    windows_.insert(window.key, application);
    if (!isLaunch || pendingLaunches_.contains(application.key))
        return;
    pendingLaunches_.insert(application.key, application);
    queue_.after(launchGrace, [self = QPointer(this), key = application.key] {
        if (self)
            self->emitLaunch(key);
    });
}

void KWinWorkspace::windowRemoved(const QString& key) {
    windows_.remove(key);
}

void KWinWorkspace::windowActivated(const KWinWindowReports::Window& window,
                                    const KWinWindowReports::Output& output) {
    ++activationGeneration_;
    activeOutput_ = output;
    const auto known = windows_.constFind(window.key);
    makeFrontmost(known != windows_.cend() ? *known : applicationOf(window));
}

void KWinWorkspace::activeWindowCleared() {
    const std::uint64_t generation = ++activationGeneration_;
    queue_.after(focusGap, [self = QPointer(this), generation] {
        if (self && generation == self->activationGeneration_)
            self->makeFrontmost(std::nullopt);
    });
}

void KWinWorkspace::makeFrontmost(const std::optional<WindowApplication>& application) {
    const bool changed =
        application.has_value() != active_.has_value() || (application && application->key != active_->key);
    if (!changed)
        return;
    const std::optional<WindowApplication> previous = active_;
    active_ = application;
    if (active_)
        emitLaunch(active_->key);
    if (previous)
        Q_EMIT applicationDeactivated(previous->id);
    if (active_)
        Q_EMIT applicationActivated(active_->id);
}

KWinWorkspace::WindowApplication KWinWorkspace::applicationOf(const KWinWindowReports::Window& window) {
    if (window.pid == int(::getpid()))
        return {ownApplicationId_, ownApplicationId_};
    const auto given = [](const QString& text) {
        return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    };
    const std::optional<QString> id =
        desktopEntries_.applicationId(given(window.desktopFileName), given(window.resourceClass));
    if (id)
        return {*id, id};
    return {QStringLiteral("window:") + window.key, std::nullopt};
}

bool KWinWorkspace::isRunning(const QString& applicationKey) const {
    return std::any_of(windows_.cbegin(), windows_.cend(),
                       [&applicationKey](const WindowApplication& application) {
                           return application.key == applicationKey;
                       });
}

void KWinWorkspace::emitLaunch(const QString& applicationKey) {
    const auto pending = pendingLaunches_.constFind(applicationKey);
    if (pending == pendingLaunches_.cend())
        return;
    const std::optional<QString> id = pending->id;
    pendingLaunches_.erase(pending);
    Q_EMIT applicationLaunched(id);
}
