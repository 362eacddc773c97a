#pragma once

#include "platform/UserDefaults.h"

#include <QSettings>

// Preferences in an INI file. Values come back as text, so every read converts; what does not convert
// reads as unwritten.
class QSettingsUserDefaults : public UserDefaults {
    Q_OBJECT
public:
    explicit QSettingsUserDefaults(const QString& filePath = standardFilePath(), QObject* parent = nullptr);
    // <config folder>/Tavrin/Tavrin.conf
    static QString standardFilePath();

    double doubleForKey(const QString& key) const override;
    std::optional<QString> stringForKey(const QString& key) const override;
    bool boolForKey(const QString& key) const override;
    bool containsKey(const QString& key) const override;
    void setDouble(const QString& key, double value) override;
    void setString(const QString& key, const QString& value) override;
    void setBool(const QString& key, bool value) override;

private:
    void write(const QString& key, const QVariant& value);

    QSettings settings_;
};
