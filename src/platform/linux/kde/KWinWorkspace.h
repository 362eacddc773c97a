#pragma once

#include "platform/linux/WindowTrackingWorkspace.h"
#include "platform/linux/kde/KWinWindowReports.h"

#include <QHash>
#include <QPointer>
#include <cstdint>

class DesktopEntryIndex;
class MainQueue;

// Applications coming and going in KDE Plasma on Wayland, as Tavrin's KWin script reports its windows.
// Follows the same rules as on X11: the first window of an application not yet running is its launch,
// told before its activation, whichever KWin reports first; a moment without an active window
// (focus passing between windows) deactivates nobody; windows there when the script started are no
// launches. A window's application is its desktop-file name, else its resource class resolved through
// the desktop entries, as a window class is on X11; Tavrin's own windows carry `ownApplicationId`.
class KWinWorkspace : public WindowTrackingWorkspace {
    Q_OBJECT
public:
    KWinWorkspace(KWinWindowReports& reports, DesktopEntryIndex& desktopEntries, MainQueue& queue,
                  QString ownApplicationId, QObject* parent = nullptr);

    // The output of the active window as KWin last reported it; none before the first report.
    std::optional<KWinWindowReports::Output> activeOutput() const { return activeOutput_; }
    // Once the script has reported the active window, or that there is none.
    bool hasAnswered() const override { return hasAnswered_; }

private:
    void scriptStarted();
    void windowAdded(const KWinWindowReports::Window& window, bool existing);
    void windowRemoved(const QString& key);
    void windowActivated(const KWinWindowReports::Window& window, const KWinWindowReports::Output& output);
    void activeWindowCleared();
    WindowApplication applicationOf(const KWinWindowReports::Window& window);
    bool isRunning(const QString& applicationKey) const;
    void answer();

    DesktopEntryIndex& desktopEntries_;
    MainQueue& queue_;
    QString ownApplicationId_;
    QHash<QString, WindowApplication> windows_;
    std::optional<KWinWindowReports::Output> activeOutput_;
    // A cleared active window deactivates only when no activation came after it.
    std::uint64_t activationGeneration_ = 0;
    bool hasAnswered_ = false;
};
