/*
 * Turns desktop entries into application records and resolves their icons. Listing and single
 * reads both go through describe, so an application gets the same name and icon name by either
 * route. The record holds the icon as a plain string, which becomes a QIcon only when icon is
 * called.
 */
#include "settings_window/InstalledApplications.h"

#include "platform/linux/xdg/ApplicationEntries.h"
#include "windows/SymbolIcons.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>

namespace {
const QString desktopSuffix = QStringLiteral(".desktop");

QString localizedName(const DesktopEntryGroup& entry, const QString& path) {
    const QString locale = QLocale().name(); // "zh_CN"
    const QString language = locale.section(QLatin1Char('_'), 0, 0);
    // For zh_CN the keys tried are Name[zh_CN], Name[zh] and Name. A key that is present but empty
    // counts as missing, so the search moves on to the next.
    for (const QString& key : {QStringLiteral("Name[%1]").arg(locale), QStringLiteral("Name[%1]").arg(language),
                               QStringLiteral("Name")}) {
        const QString name = entry.value(key).value_or(QString());
        if (!name.isEmpty())
            return name;
    }
    // Only the ending is cut, so inner dots survive: org.example.App.desktop becomes
    // org.example.App.
    QString fileName = QFileInfo(path).fileName();
    if (fileName.endsWith(desktopSuffix))
        fileName.chop(desktopSuffix.size());
    return fileName.isEmpty() ? QFileInfo(path).completeBaseName() : fileName;
}

InstalledApplication describe(const QString& id, const QString& path, const DesktopEntryGroup& entry) {
    return {id, localizedName(entry, path), entry.value(QStringLiteral("Icon")).value_or(QString()), path};
}
} // namespace

std::optional<InstalledApplication> InstalledApplications::read(const QString& path, const QString& id) {
    const std::optional<DesktopEntryGroup> entry = DesktopEntryGroup::read(path);
    if (!entry)
        return std::nullopt;
    return describe(id, path, *entry);
}

QList<InstalledApplication> InstalledApplications::list(const QStringList& applicationFolders) {
    QList<InstalledApplication> applications;
    for (const ApplicationEntry& entry : ApplicationEntries::scan(applicationFolders)) {
        if (entry.group.isTrue(QStringLiteral("NoDisplay")))
            continue;
        applications.append(describe(entry.id, entry.path, entry.group));
    }
    QCollator collator;
    // Numeric mode compares runs of digits as numbers, so App 2 comes before App 10. The stable
    // sort leaves names that compare equal in scan order.
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(applications.begin(), applications.end(),
                     [&](const InstalledApplication& a, const InstalledApplication& b) {
                         return collator.compare(a.name, b.name) < 0;
                     });
    return applications;
}

QIcon InstalledApplications::icon(const QString& iconName) {
    const QIcon generic = SymbolIcons::icon(QStringLiteral("app.badge"), QColor(0x8e, 0x8e, 0x93));
    if (iconName.isEmpty())
        return generic;
    if (QDir::isAbsolutePath(iconName)) {
        // Constructing a QIcon from a path reports no failure, so a pixmap is requested to find
        // out whether the file really yields an image.
        const QIcon fromFile(iconName);
        return QFileInfo::exists(iconName) && !fromFile.pixmap(38).isNull() ? fromFile : generic;
    }
    return QIcon::fromTheme(iconName, generic);
}
