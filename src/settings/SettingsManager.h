#pragma once

#include "settings/AppSettings.h"

#include <QObject>
#include <QString>
#include <optional>

class Folders;
class LoginItem;

// Owns settings.json: loads it once at creation, saves it whole after every change.
class SettingsManager : public QObject {
    Q_OBJECT
public:
    SettingsManager(const Folders& folders, LoginItem& loginItem, QObject* parent = nullptr);

    const AppSettings& settings() const { return settings_; }
    // Replaces the settings and notifies observers (every assignment notifies); writes nothing.
    void setSettings(const AppSettings& settings);
    QString settingsURL() const { return settingsURL_; }

    void save();
    void addOrUpdateRule(const AppInputMethodRule& rule);
    void removeRule(const QString& bundleId);
    void setLaunchAtLogin(bool enabled);
    void syncLaunchAtLoginStatus();

    // Copies `fileName` from the legacy folder over `destination` when the legacy copy is newer.
    static void migrateLegacyFile(const Folders& folders, const QString& fileName,
                                  const QString& destination);
    // Where `fileName` lives in Tavrin's folder, which is created when missing; none when the platform
    // reports no folder for application data.
    static std::optional<QString> tavrinFilePath(const Folders& folders, const QString& fileName);

Q_SIGNALS:
    void settingsChanged();

private:
    void load();

    LoginItem& loginItem_;
    AppSettings settings_;
    QString settingsURL_;
};
