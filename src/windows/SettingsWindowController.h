#pragma once

#include "settings_window/SettingsPaneContext.h"
#include "windows/WindowController.h"

#include <QPointer>

class MainQueue;
class SettingsWindowView;

// Owns the settings window, which is brought back to the front after a change of the taskbar presence
// through a staged restore that any later request cancels.
class SettingsWindowController : public WindowController {
    Q_OBJECT
public:
    SettingsWindowController(MainQueue& mainQueue, Application& application, SettingsPaneContext panes,
                             QObject* parent = nullptr);

    // Opens the window: ensureWindow, a new restore request (cancelling pending attempts), present.
    void openWindow() override;
    // Shows the section `id` in the window, made if need be; the window is not brought to the front.
    void selectSection(const QString& id);
    // Brings an existing window back to the front now and after 0.05 s and 0.15 s.
    void scheduleRestore();

    qint64 restoreRequestID() const { return restoreRequestID_; }

protected:
    std::unique_ptr<PersistentWindow> makeWindow() override;

private:
    MainQueue& mainQueue_;
    SettingsPaneContext panes_;
    QPointer<SettingsWindowView> view_;
    qint64 restoreRequestID_ = 0;
};
