/*
 * Turns desktop entries into the records an application list shows. Listing scans the folders,
 * drops entries that ask not to be displayed and sorts the rest by name; reading takes a single
 * file by path. Both build their records in the same way, so an application gets the same name and
 * icon either way.
 */
#include "platform/linux/xdg/XdgInstalledApplicationCatalog.h"

#include "platform/NameOrder.h"
#include "platform/linux/xdg/DesktopEntryGroup.h"

#include <QFileInfo>
#include <QLocale>
#include <algorithm>

namespace {
const QString desktopSuffix = QStringLiteral(".desktop");

QString localizedName(const DesktopEntryGroup& entry, const QString& path) {
    const QString locale = QLocale().name(); // "zh_CN"
    // "zh_CN" gives "zh"; a locale without "_" gives itself, and the same key is then tried twice.
    const QString language = locale.section(QLatin1Char('_'), 0, 0);
    for (const QString& key : {QStringLiteral("Name[%1]").arg(locale),
                               QStringLiteral("Name[%1]").arg(language), QStringLiteral("Name")}) {
        // An empty name counts as a missing one, so the next key is tried.
        const QString name = entry.value(key).value_or(QString());
        if (!name.isEmpty())
            return name;
    }
    QString fileName = QFileInfo(path).fileName();
    if (fileName.endsWith(desktopSuffix))
        fileName.chop(desktopSuffix.size());
    return fileName.isEmpty() ? QFileInfo(path).completeBaseName() : fileName;
}

InstalledApplication describe(const QString& id, const QString& path, const DesktopEntryGroup& entry) {
    return {id, localizedName(entry, path), entry.value(QStringLiteral("Icon")).value_or(QString()), path};
}
} // namespace

XdgInstalledApplicationCatalog::XdgInstalledApplicationCatalog(QStringList applicationFolders)
    : applicationFolders_(std::move(applicationFolders)) {}

QList<InstalledApplication> XdgInstalledApplicationCatalog::list() const {
    QList<InstalledApplication> applications;
    for (const ApplicationEntry& entry : ApplicationEntries::scan(applicationFolders_)) {
        if (entry.group.isTrue(QStringLiteral("NoDisplay")))
            continue;
        applications.append(describe(entry.id, entry.path, entry.group));
    }
    const NameOrder byName;
    // Stable, so applications whose names compare equal keep the order of the scan.
    std::stable_sort(
        applications.begin(), applications.end(),
        [&](const InstalledApplication& a, const InstalledApplication& b) { return byName(a.name, b.name); });
    return applications;
}

std::optional<InstalledApplication> XdgInstalledApplicationCatalog::read(const QString& path,
                                                                         const QString& id) const {
    // NoDisplay is not looked at here, so an entry left out of the list can still be read; `id`
    // goes into the result unchecked.
    const std::optional<DesktopEntryGroup> entry = DesktopEntryGroup::read(path);
    if (!entry)
        return std::nullopt;
    return describe(id, path, *entry);
}
