#pragma once

#include "settings_window/SettingsPaneContext.h"

#include <QObject>
#include <QPointer>
#include <memory>

class Application;
class MainQueue;
class PersistentWindow;
class QWidget;

// Owns the settings window: made on first use, hidden instead of closed, and brought back to the front
// after a change of the taskbar presence through a staged restore that any later request cancels.
class SettingsWindowController : public QObject {
    Q_OBJECT
public:
    SettingsWindowController(MainQueue& mainQueue, Application& application, SettingsPaneContext panes,
                             QObject* parent = nullptr);
    ~SettingsWindowController() override;

    QWidget* window() const; // null until the first ensureWindow
    QWidget* ensureWindow();
    // Opens the window: ensureWindow, a new restore request (cancelling pending attempts), present.
    void openWindow();
    // Brings an existing window back to the front now and after 0.05 s and 0.15 s.
    void scheduleRestore();

    qint64 restoreRequestID() const { return restoreRequestID_; }

private:
    MainQueue& mainQueue_;
    Application& application_;
    SettingsPaneContext panes_;
    std::unique_ptr<PersistentWindow> window_;
    qint64 restoreRequestID_ = 0;
};
