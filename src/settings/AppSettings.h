#pragma once

#include <QList>
#include <QString>

// Policy values: keep the input method in use, or bring back the one remembered for the application.
// Any other value is the display name of one input method.
inline const QString currentPolicyValue = QStringLiteral("current");
inline const QString lastUsedPolicyValue = QStringLiteral("lastUsed");

struct AppInputMethodRule {
    QString bundleId; // the rule's identity
    QString appName;
    QString appPath;
    QString launchInputMethod;
    QString activationInputMethod;

    const QString& id() const { return bundleId; }
    bool operator==(const AppInputMethodRule&) const = default;
};

struct AppSettings {
    bool launchAtLogin = false;
    bool showSettingsOnLaunch = false;
    bool showDockIcon = false;
    bool showInputHUD = true;
    bool showInputHUDOnAppActivation = false;
    QString startupInputMethod = currentPolicyValue;
    QString activationInputMethod = lastUsedPolicyValue;
    QList<AppInputMethodRule> appInputMethodRules;

    bool operator==(const AppSettings&) const = default;
};
