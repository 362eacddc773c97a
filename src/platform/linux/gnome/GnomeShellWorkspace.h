#pragma once

#include "platform/linux/WindowTrackingWorkspace.h"
#include "platform/linux/gnome/GnomeShellExtension.h"

#include <QHash>

class DesktopEntryIndex;

// Applications coming and going as Tavrin's GNOME Shell extension tells them: the focused window's
// application is the frontmost one, and an application's first window its launch. A window's
// application is its desktop-entry id when the Shell knows one, else its WM class resolved through the
// desktop entries, as on X11; Tavrin's own windows (its pid) carry `ownApplicationId`. While nothing
// has the focus (the overview, a Shell menu) the last application stays in front. While the extension
// is away nothing is in front and nothing is told; when it comes back, its focus is an activation. Its
// first reading is the workspace's first answer: the focus it brings is the baseline, not an activation.
class GnomeShellWorkspace : public WindowTrackingWorkspace {
    Q_OBJECT
public:
    GnomeShellWorkspace(GnomeShellExtension& shell, DesktopEntryIndex& desktopEntries,
                        QString ownApplicationId, QObject* parent = nullptr);

    bool hasAnswered() const override { return hasAnswered_; }

private:
    void followFocus();
    void holdLaunch(const GnomeShellExtension::Window& window);
    WindowApplication applicationOf(const GnomeShellExtension::Window& window);

    GnomeShellExtension& shell_;
    DesktopEntryIndex& desktopEntries_;
    QString ownApplicationId_;
    bool hasAnswered_ = false;
};
