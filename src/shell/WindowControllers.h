#pragma once

// Tavrin's three windows as the shell reaches them; the views layer implements it over the window
// controllers, so the shell stays free of widgets.
class WindowControllers {
public:
    virtual ~WindowControllers() = default;
    // Makes the settings window on first use, cancels any pending restore and brings it to the front.
    virtual void openSettings() = 0;
    // openSettings, on the status pane: where the session tells what it lacks and what to do about it.
    virtual void openSessionStatus() = 0;
    virtual void showHelp() = 0;
    virtual void showAbout() = 0;
    virtual bool isSettingsWindowVisible() const = 0;
    // Brings a visible settings window back to the front after a change of the taskbar presence.
    virtual void scheduleSettingsRestore() = 0;
};
