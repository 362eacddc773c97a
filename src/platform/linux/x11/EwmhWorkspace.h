#pragma once

#include "platform/linux/WindowTrackingWorkspace.h"

#include <QHash>
#include <QTimer>
#include <xcb/xcb.h>

class DesktopEntryIndex;
class X11Connection;

// Applications coming and going, as an EWMH window manager reports them on the root window:
// `_NET_ACTIVE_WINDOW` gives the frontmost application and its activation and deactivation,
// `_NET_CLIENT_LIST` the first window of a new application (its launch). Windows that exist when
// tracking starts are the baseline and give no events. A window's application is resolved once, through
// the desktop entries; Tavrin's own windows carry `ownApplicationId`.
class EwmhWorkspace : public WindowTrackingWorkspace {
    Q_OBJECT
public:
    EwmhWorkspace(X11Connection* x11, DesktopEntryIndex* desktopEntries, QString ownApplicationId,
                  QObject* parent = nullptr);

    // False while no window manager reports the active window.
    bool isTracking() const { return isTracking_; }
    // The window manager's active window as last read, XCB_WINDOW_NONE when none or not tracking.
    xcb_window_t activeWindow() const { return activeWindow_; }

private:
    void handleEvent(const xcb_generic_event_t* event);
    bool windowManagerReportsActiveWindow();
    void startTracking();
    void scheduleRefresh();
    void refresh();
    QList<WindowApplication> updateClientList();
    std::optional<WindowApplication> activeApplication();
    WindowApplication applicationOf(xcb_window_t window);
    bool isOwnWindow(xcb_window_t window);

    X11Connection* x11_;
    DesktopEntryIndex* desktopEntries_;
    QString ownApplicationId_;
    bool isTracking_ = false;
    bool refreshPending_ = false;
    QHash<xcb_window_t, WindowApplication> clients_;
    xcb_window_t activeWindow_ = XCB_WINDOW_NONE;
    QTimer focusGapTimer_;
};
