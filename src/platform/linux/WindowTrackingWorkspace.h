#pragma once

#include "platform/Workspace.h"

#include <QHash>

// What every backend that follows windows shares: the application of the front window, its activation
// and deactivation when that application changes, and a launch told once, just before the launched
// application's first activation (or on its own, when the backend's grace period runs out).
class WindowTrackingWorkspace : public Workspace {
    Q_OBJECT
public:
    using Workspace::Workspace;

    std::optional<QString> frontmostApplication() const override;

    // How long a new application's launch waits for its window to come to the front, so that a launch
    // and the activation that follows it are told in that order, the application already in front.
    static constexpr double launchGraceSeconds = 0.25;
    // Focus passing between windows leaves none active for a moment; only a gap longer than this
    // deactivates the frontmost application.
    static constexpr double focusGapSeconds = 0.2;

protected:
    // An application as far as windows tell: `key` tells applications apart (a window without an
    // application id is its own application), `id` is what the events carry.
    struct WindowApplication {
        QString key;
        std::optional<QString> id;
        bool operator==(const WindowApplication&) const = default;
    };

    const std::optional<WindowApplication>& frontmost() const { return frontmost_; }
    // The baseline when tracking starts: no events.
    void setFrontmostQuietly(const std::optional<WindowApplication>& application) {
        frontmost_ = application;
    }
    // `application` is now in front (none: no window is): a launch waiting for it, the deactivation of
    // the one before, then its activation. Nothing while the same application stays in front.
    void makeFrontmost(const std::optional<WindowApplication>& application);

    bool isLaunchPending(const QString& key) const { return pendingLaunches_.contains(key); }
    // No launch waits any more, as when the backend lists its windows afresh.
    void forgetLaunches() { pendingLaunches_.clear(); }
    // `application`'s first window appeared; its launch waits for `emitLaunch` or its activation.
    void expectLaunch(const WindowApplication& application) {
        pendingLaunches_.insert(application.key, application);
    }
    // Tells the launch waiting under `key`, once.
    void emitLaunch(const QString& key);

private:
    std::optional<WindowApplication> frontmost_;
    QHash<QString, WindowApplication> pendingLaunches_;
};
