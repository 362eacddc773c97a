#include "platform/linux/xdg/QSettingsUserDefaults.h"

#include "platform/linux/xdg/XdgFolders.h"

#include <QDir>

QSettingsUserDefaults::QSettingsUserDefaults(const QString& filePath, QObject* parent)
    : UserDefaults(parent), settings_(filePath, QSettings::IniFormat) {}

QString QSettingsUserDefaults::standardFilePath() {
    return QDir(XdgFolders::configFolder()).filePath(QStringLiteral("Tavrin/Tavrin.conf"));
}

double QSettingsUserDefaults::doubleForKey(const QString& key) const {
    bool ok = false;
    const double value = settings_.value(key).toDouble(&ok);
    return ok ? value : 0.0;
}

std::optional<QString> QSettingsUserDefaults::stringForKey(const QString& key) const {
    // An unquoted value with a comma comes back as a list, which is not a string.
    const QVariant value = settings_.value(key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

bool QSettingsUserDefaults::boolForKey(const QString& key) const {
    return settings_.value(key).toBool();
}

bool QSettingsUserDefaults::containsKey(const QString& key) const {
    return settings_.contains(key);
}

void QSettingsUserDefaults::setDouble(const QString& key, double value) {
    write(key, value);
}

void QSettingsUserDefaults::setString(const QString& key, const QString& value) {
    write(key, value);
}

void QSettingsUserDefaults::setBool(const QString& key, bool value) {
    write(key, value);
}

void QSettingsUserDefaults::write(const QString& key, const QVariant& value) {
    settings_.setValue(key, value);
    settings_.sync(); // on disk now, not at some later turn of the loop or never after a crash
    Q_EMIT valueChanged(key);
}
