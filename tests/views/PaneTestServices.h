#pragma once

#include "indicators/CapsLockMonitor.h"
#include "input_sources/InputMethodManager.h"
#include "platform/linux/xdg/XdgInstalledApplicationCatalog.h"
#include "settings/SettingsManager.h"
#include "settings_window/SettingsPaneContext.h"

#include "fakes/FakeCapsLockState.h"
#include "fakes/FakeFolders.h"
#include "fakes/FakeLoginItem.h"
#include "fakes/FakeMainQueue.h"
#include "fakes/FakeTextInputSources.h"
#include "fakes/FakeUserDefaults.h"

#include "fakes/StdoutCapture.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

// The real settings, input-method and Caps Lock services over fakes, with what the settings panes
// need from them. Input methods are given before the services start: `sources` sets them.
struct PaneTestServices {
    explicit PaneTestServices(const QList<InputSourceInfo>& sources = {}, int currentIndex = -1)
        : textInputSources(withSources(queue, sources, currentIndex)) {}

    SettingsPaneContext context() {
        return {settingsManager,
                inputMethodManager,
                capsLockMonitor,
                userDefaults,
                queue,
                [this](bool show) { dockIconRequests.append(show); },
                installedApplications,
                [this](const QList<InstalledApplication>& listed, QWidget*) {
                    offeredApplications = listed;
                    return chosenApplication;
                }};
    }

    // settings.json as saved, or an empty object when there is no file yet.
    QJsonObject savedSettings() const {
        QFile file(settingsManager.settingsURL());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    // How many times `action` saved the settings: every save fails while settings.json is a folder,
    // and each failure prints one line.
    int savesDuring(const std::function<void()>& action) {
        const QString path = settingsManager.settingsURL();
        QFile::remove(path);
        QDir().mkpath(path);
        int saves = 0;
        {
            StdoutCapture output;
            action();
            saves = int(output.text().count("Failed to save settings: "));
        }
        QDir().rmdir(path);
        return saves;
    }

    static FakeTextInputSources* withSources(MainQueue& queue, const QList<InputSourceInfo>& sources,
                                             int currentIndex) {
        auto* fake = new FakeTextInputSources(queue);
        fake->sources = sources;
        fake->currentIndex = currentIndex;
        return fake;
    }

    FakeFolders folders;
    FakeLoginItem loginItem;
    FakeUserDefaults userDefaults;
    FakeMainQueue queue;
    std::unique_ptr<FakeTextInputSources> textInputSources;
    FakeCapsLockState capsLockState;
    SettingsManager settingsManager{folders, loginItem};
    InputMethodManager inputMethodManager{*textInputSources, queue};
    CapsLockMonitor capsLockMonitor{capsLockState, queue};
    QList<bool> dockIconRequests;
    // None until a test names the folders of its desktop entries.
    XdgInstalledApplicationCatalog installedApplications{QStringList()};
    // What the app chooser answers, and what it was offered.
    std::optional<InstalledApplication> chosenApplication;
    QList<InstalledApplication> offeredApplications;
};
