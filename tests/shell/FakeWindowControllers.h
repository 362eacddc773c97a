#pragma once

#include "shell/WindowControllers.h"

#include <QStringList>

// Records what the shell asked of the windows, in order; the settings window is "visible" once opened.
class FakeWindowControllers : public WindowControllers {
public:
    void openSettings() override {
        requests << QStringLiteral("settings");
        isSettingsVisible = true;
    }
    void openSessionStatus() override {
        requests << QStringLiteral("session status");
        isSettingsVisible = true;
    }
    void showHelp() override { requests << QStringLiteral("help"); }
    void showAbout() override { requests << QStringLiteral("about"); }
    bool isSettingsWindowVisible() const override { return isSettingsVisible; }
    void scheduleSettingsRestore() override { requests << QStringLiteral("restore settings"); }

    QStringList requests;
    bool isSettingsVisible = false;
};
