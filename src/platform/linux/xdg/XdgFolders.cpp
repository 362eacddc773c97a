/*
 * Builds absolute base folders from the environment, falling back to fixed places under the home
 * folder; nothing here checks that a folder exists or creates it.
 */
#include "platform/linux/xdg/XdgFolders.h"

#include "TavrinConfig.h"

#include <QDir>

namespace {
QString baseFolder(const char* variable, const QString& fallbackInHome) {
    const QString value = qEnvironmentVariable(variable);
    // A relative value would otherwise depend on the process's working directory.
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    return QDir(QDir::homePath()).filePath(fallbackInHome);
}
} // namespace

std::optional<QString> XdgFolders::applicationSupportFolder() const {
    return baseFolder("XDG_DATA_HOME", QStringLiteral(".local/share"));
}

std::optional<QString> XdgFolders::legacyApplicationSupportFolder() const {
    return QDir(QDir::homePath()).filePath(QStringLiteral(".var/app/" TAVRIN_APP_ID "/data"));
}

QString XdgFolders::configFolder() {
    return baseFolder("XDG_CONFIG_HOME", QStringLiteral(".config"));
}
