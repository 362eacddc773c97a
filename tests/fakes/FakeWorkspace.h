#pragma once

#include "platform/Workspace.h"

// The test moves applications to the front and emits the events itself, in whatever order it needs.
class FakeWorkspace : public Workspace {
public:
    std::optional<QString> frontmostApplication() const override { return frontmost; }
    bool hasAnswered() const override { return isAnswered; }
    // The first report of a workspace that took its time: `bundleId` in front, and its activation.
    void answer(const QString& bundleId) {
        frontmost = bundleId;
        activate(bundleId);
        isAnswered = true;
        Q_EMIT answered();
    }

    void launch(const QString& bundleId) { Q_EMIT applicationLaunched(bundleId); }
    void deactivate(const QString& bundleId) { Q_EMIT applicationDeactivated(bundleId); }
    void activate(const QString& bundleId) { Q_EMIT applicationActivated(bundleId); }
    // The usual order on a switch: the old application is deactivated, then the new one activated.
    void switchTo(const QString& bundleId) {
        if (frontmost)
            deactivate(*frontmost);
        frontmost = bundleId;
        activate(bundleId);
    }

    std::optional<QString> frontmost;
    bool isAnswered = true;
};
