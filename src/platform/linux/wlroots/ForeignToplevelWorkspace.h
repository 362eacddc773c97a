#pragma once

#include "platform/linux/WindowTrackingWorkspace.h"
#include "platform/linux/wlroots/ForeignToplevelList.h"

#include <QHash>
#include <optional>

class DesktopEntryIndex;
class MainQueue;

// Applications coming and going on a wlroots compositor, from its toplevel list: the application of
// the activated toplevel is the frontmost one, and a change of application deactivates the old one and
// activates the new one; an application's first toplevel is its launch. Toplevels open when tracking
// starts are the baseline and give no events. App ids are resolved through the desktop entries, as
// X11 window classes are.
class ForeignToplevelWorkspace : public WindowTrackingWorkspace {
    Q_OBJECT
public:
    ForeignToplevelWorkspace(ForeignToplevelList* toplevels, DesktopEntryIndex* desktopEntries,
                             MainQueue& mainQueue, QObject* parent = nullptr);

    // The output (wl_output name) of the activated toplevel; empty when none is active or it is unknown.
    QString frontmostOutput() const { return frontmostOutput_; }

Q_SIGNALS:
    void frontmostOutputChanged(const QString& outputName);

private:
    struct Toplevel {
        QString appId; // as the compositor gave it
        WindowApplication application;
        bool isActivated = false;
        quint64 activationOrder = 0; // when it last became activated; the latest one wins
        QString outputName;
    };

    void handleToplevel(const ForeignToplevelList::Toplevel& toplevel);
    void handleClosed(quint64 id);
    WindowApplication applicationOf(const ForeignToplevelList::Toplevel& toplevel);
    void scheduleRefresh();
    void refresh();
    std::optional<quint64> activeToplevel() const;
    std::optional<WindowApplication> activeApplication() const;
    // Also follows the output of the activated toplevel.
    void updateFrontmost(const std::optional<WindowApplication>& application);
    void setFrontmostOutput(const QString& outputName);

    DesktopEntryIndex* desktopEntries_;
    MainQueue& mainQueue_;
    QHash<quint64, Toplevel> toplevels_;
    QString frontmostOutput_;
    quint64 activations_ = 0;
    bool refreshPending_ = false;
    quint64 focusGap_ = 0; // the pending gap's number; 0 when none is pending
    quint64 focusGaps_ = 0;
};
