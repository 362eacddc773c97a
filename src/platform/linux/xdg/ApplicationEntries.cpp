/*
 * Collects application entries from the .desktop files below the given folders. Earlier folders
 * take precedence: the first file with a given id wins and later ones are skipped.
 */
#include "platform/linux/xdg/ApplicationEntries.h"

#include <QDir>
#include <QDirIterator>
#include <QSet>
#include <QStandardPaths>

QStringList ApplicationEntries::standardFolders() {
    return QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
}

QList<ApplicationEntry> ApplicationEntries::scan(const QStringList& folders) {
    static const QString suffix = QStringLiteral(".desktop");
    QList<ApplicationEntry> entries;
    QSet<QString> seenIds;
    for (const QString& root : folders) {
        const QDir rootDir(root);
        QStringList files;
        QDirIterator it(root, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(it.next());
        // Directory order is not defined; sorting makes the winner among files with the same id
        // predictable.
        files.sort();
        for (const QString& file : files) {
            // kde/foo.desktop below the root becomes kde-foo.
            QString id = rootDir.relativeFilePath(file);
            id.chop(suffix.size());
            id.replace(QLatin1Char('/'), QLatin1Char('-'));
            if (seenIds.contains(id))
                continue;
            // Recorded before the checks below, so a Hidden entry also masks the same id in later
            // folders.
            seenIds.insert(id);
            std::optional<DesktopEntryGroup> group = DesktopEntryGroup::read(file);
            if (!group || group->isTrue(QStringLiteral("Hidden")) ||
                group->value(QStringLiteral("Type")) != QStringLiteral("Application"))
                continue;
            entries.append({id, file, std::move(*group)});
        }
    }
    return entries;
}
