/*
 * Remembers the front application and turns a change of it into events: the launch if one is
 * pending, then the deactivation, then the activation. `frontmost_` is replaced first, so handlers
 * already see the new application.
 */
#include "platform/linux/WindowTrackingWorkspace.h"

std::optional<QString> WindowTrackingWorkspace::frontmostApplication() const {
    return frontmost_ ? frontmost_->id : std::nullopt;
}

void WindowTrackingWorkspace::makeFrontmost(const std::optional<WindowApplication>& application) {
    // Only keys are compared: a new `id` under the same key is no change and is not stored.
    const bool changed = application.has_value() != frontmost_.has_value() ||
                         (application && application->key != frontmost_->key);
    if (!changed)
        return;
    const std::optional<WindowApplication> previous = frontmost_;
    frontmost_ = application;
    if (frontmost_)
        emitLaunch(frontmost_->key);
    if (previous)
        Q_EMIT applicationDeactivated(previous->id);
    if (frontmost_)
        Q_EMIT applicationActivated(frontmost_->id);
}

void WindowTrackingWorkspace::emitLaunch(const QString& key) {
    const auto pending = pendingLaunches_.constFind(key);
    if (pending == pendingLaunches_.cend())
        return;
    // Copied and erased before the signal, so a handler that comes back here cannot tell the
    // launch twice.
    const std::optional<QString> id = pending->id;
    pendingLaunches_.erase(pending);
    Q_EMIT applicationLaunched(id);
}
