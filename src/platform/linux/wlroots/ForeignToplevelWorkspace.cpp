/*
 * Turns toplevel reports into a frontmost application and its output. Each report updates a copy
 * in toplevels_ and schedules one refresh on the main queue, which picks the latest activated
 * toplevel and hands its application to the base class. When nothing is active for a moment, the
 * old application stays frontmost until the focus gap has run out. Delayed calls hold a QPointer,
 * so they do nothing once the workspace is destroyed.
 */
#include "platform/linux/wlroots/ForeignToplevelWorkspace.h"

#include "platform/MainQueue.h"
#include "platform/linux/xdg/DesktopEntryIndex.h"

#include <QPointer>

ForeignToplevelWorkspace::ForeignToplevelWorkspace(ForeignToplevelList* toplevels,
                                                   DesktopEntryIndex* desktopEntries, MainQueue& mainQueue,
                                                   QObject* parent)
    : WindowTrackingWorkspace(parent), desktopEntries_(desktopEntries), mainQueue_(mainQueue) {
    for (const ForeignToplevelList::Toplevel& toplevel : toplevels->toplevels()) {
        Toplevel& known = toplevels_[toplevel.id];
        known.appId = toplevel.appId;
        known.application = applicationOf(toplevel);
        known.isActivated = toplevel.isActivated;
        // Counted as if activated in list order: with several active at the start, the last one
        // gets the highest number and wins.
        known.activationOrder = toplevel.isActivated ? ++activations_ : 0;
        known.outputName = toplevel.outputName;
    }
    setFrontmostQuietly(activeApplication());
    // Assigned directly, not through setFrontmostOutput, so the starting output sends no signal.
    if (const auto id = activeToplevel())
        frontmostOutput_ = toplevels_.value(*id).outputName;
    connect(toplevels, &ForeignToplevelList::toplevelChanged, this,
            &ForeignToplevelWorkspace::handleToplevel);
    connect(toplevels, &ForeignToplevelList::toplevelClosed, this, &ForeignToplevelWorkspace::handleClosed);
    // The compositor is gone or stopped reporting: nothing is known any more, and nobody switches.
    connect(toplevels, &ForeignToplevelList::finished, this, [this] {
        toplevels_.clear();
        setFrontmostQuietly(std::nullopt);
        forgetLaunches();
        // Disarms a pending gap timer, which compares its own number with this one.
        focusGap_ = 0;
        setFrontmostOutput({});
    });
}

void ForeignToplevelWorkspace::handleToplevel(const ForeignToplevelList::Toplevel& toplevel) {
    // Must be read before the next line, where operator[] inserts a missing id.
    const bool isNew = !toplevels_.contains(toplevel.id);
    Toplevel& known = toplevels_[toplevel.id];
    // The application is resolved again only when the app id changes, since each lookup in the
    // desktop entries checks the applications folders.
    if (isNew || known.appId != toplevel.appId) {
        known.appId = toplevel.appId;
        known.application = applicationOf(toplevel);
    }
    // Only a new toplevel can be a launch, and only if no other toplevel has the same application
    // key; a second window of a running application is none, nor is a later change of app id.
    if (isNew) {
        const QString key = known.application.key;
        const bool isRunning =
            std::any_of(toplevels_.cbegin(), toplevels_.cend(), [&](const Toplevel& other) {
                return &other != &known && other.application.key == key;
            });
        if (!isRunning && !isLaunchPending(key)) {
            expectLaunch(known.application);
            mainQueue_.after(launchGraceSeconds, [self = QPointer(this), key] {
                if (self)
                    self->emitLaunch(key);
            });
        }
    }
    // The number rises only when a toplevel turns active. If A became active as 1 and B as 2,
    // another report of the still active A leaves it at 1, and B stays the latest.
    if (toplevel.isActivated && !known.isActivated)
        known.activationOrder = ++activations_;
    known.isActivated = toplevel.isActivated;
    known.outputName = toplevel.outputName;
    scheduleRefresh();
}

void ForeignToplevelWorkspace::handleClosed(quint64 id) {
    if (toplevels_.remove(id))
        scheduleRefresh();
}

ForeignToplevelWorkspace::WindowApplication
ForeignToplevelWorkspace::applicationOf(const ForeignToplevelList::Toplevel& toplevel) {
    // The app id plays the part of an X11 window's class.
    const std::optional<QString> id = toplevel.appId.isEmpty()
                                          ? std::nullopt
                                          : desktopEntries_->applicationId(std::nullopt, toplevel.appId);
    // An app id without a desktop entry comes back unchanged as its own id, so only an empty one
    // gets past this.
    if (id)
        return {*id, id};
    // The key holds the toplevel's id, as in "toplevel:7", so two windows without an app id count
    // as two applications.
    return {QStringLiteral("toplevel:%1").arg(toplevel.id), std::nullopt};
}

// A compositor reports a focus change as several toplevels' state, each with its own `done`: the
// outcome is read once, on the next loop turn.
void ForeignToplevelWorkspace::scheduleRefresh() {
    if (refreshPending_)
        return;
    refreshPending_ = true;
    mainQueue_.async([self = QPointer(this)] {
        if (self)
            self->refresh();
    });
}

void ForeignToplevelWorkspace::refresh() {
    // Cleared first, so that a report arriving during the refresh schedules another one.
    refreshPending_ = false;
    const std::optional<quint64> activeId = activeToplevel();
    // During a focus change the old toplevel may be reported inactive before the new one is
    // active. The frontmost application is therefore kept for focusGapSeconds, and further
    // refreshes without an active toplevel do not restart the wait.
    if (!activeId && frontmost()) {
        if (focusGap_ == 0) {
            focusGap_ = ++focusGaps_;
            mainQueue_.after(focusGapSeconds, [self = QPointer(this), gap = focusGap_] {
                // The number tells gaps apart: if gap 1 ended by an activation and gap 2 is now
                // pending, the timer of gap 1 finds 2 and does nothing.
                if (!self || self->focusGap_ != gap)
                    return;
                self->focusGap_ = 0;
                self->updateFrontmost(self->activeApplication());
            });
        }
        return;
    }
    focusGap_ = 0;
    updateFrontmost(activeApplication());
}

// More than one toplevel can be marked active between the `done` of the new one and that of the
// old one. The hash has no useful order, so the highest activationOrder decides.
std::optional<quint64> ForeignToplevelWorkspace::activeToplevel() const {
    std::optional<quint64> latest;
    quint64 latestOrder = 0;
    for (auto it = toplevels_.cbegin(); it != toplevels_.cend(); ++it) {
        if (it->isActivated && it->activationOrder >= latestOrder) {
            latest = it.key();
            latestOrder = it->activationOrder;
        }
    }
    return latest;
}

std::optional<ForeignToplevelWorkspace::WindowApplication>
ForeignToplevelWorkspace::activeApplication() const {
    const std::optional<quint64> id = activeToplevel();
    if (!id)
        return std::nullopt;
    return toplevels_.value(*id).application;
}

void ForeignToplevelWorkspace::updateFrontmost(const std::optional<WindowApplication>& application) {
    const std::optional<quint64> activeId = activeToplevel();
    // The output comes first, so that whatever the change of application sets off already reads
    // the new frontmostOutput().
    setFrontmostOutput(activeId ? toplevels_.value(*activeId).outputName : QString());
    makeFrontmost(application);
}

void ForeignToplevelWorkspace::setFrontmostOutput(const QString& outputName) {
    if (outputName == frontmostOutput_)
        return;
    frontmostOutput_ = outputName;
    Q_EMIT frontmostOutputChanged(outputName);
}
