#include "settings_window/InstalledApplications.h"

#include "windows/SymbolIcons.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <algorithm>

namespace {
const QString desktopSuffix = QStringLiteral(".desktop");

// The string escapes of desktop entries: \s, \n, \t, \r and \\.
QString unescaped(const QString& value) {
    QString text;
    text.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            text.append(c);
            continue;
        }
        const QChar next = value.at(++i);
        switch (next.unicode()) {
        case 's': text.append(QLatin1Char(' ')); break;
        case 'n': text.append(QLatin1Char('\n')); break;
        case 't': text.append(QLatin1Char('\t')); break;
        case 'r': text.append(QLatin1Char('\r')); break;
        default: text.append(next); break;
        }
    }
    return text;
}

// The keys of the [Desktop Entry] group; of a key given twice the first counts. None when the file
// cannot be read or has no such group.
std::optional<QHash<QString, QString>> readEntryGroup(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QHash<QString, QString> values;
    bool inGroup = false;
    bool found = false;
    for (const QByteArray& rawLine : file.readAll().split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (line.startsWith('[')) {
            if (inGroup)
                break;
            inGroup = line == "[Desktop Entry]";
            found = found || inGroup;
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (!inGroup || equals <= 0)
            continue;
        const QString key = QString::fromUtf8(line.left(equals).trimmed());
        if (!values.contains(key))
            values.insert(key, unescaped(QString::fromUtf8(line.mid(equals + 1).trimmed())));
    }
    if (!found)
        return std::nullopt;
    return values;
}

QString localizedName(const QHash<QString, QString>& entry, const QString& path) {
    const QString locale = QLocale().name(); // "zh_CN"
    const QString language = locale.section(QLatin1Char('_'), 0, 0);
    for (const QString& key : {QStringLiteral("Name[%1]").arg(locale), QStringLiteral("Name[%1]").arg(language),
                               QStringLiteral("Name")}) {
        const QString name = entry.value(key);
        if (!name.isEmpty())
            return name;
    }
    QString fileName = QFileInfo(path).fileName();
    if (fileName.endsWith(desktopSuffix))
        fileName.chop(desktopSuffix.size());
    return fileName.isEmpty() ? QFileInfo(path).completeBaseName() : fileName;
}

bool isTrue(const QHash<QString, QString>& entry, const QString& key) {
    return entry.value(key) == QStringLiteral("true");
}
} // namespace

std::optional<InstalledApplication> InstalledApplications::read(const QString& path, const QString& id) {
    const auto entry = readEntryGroup(path);
    if (!entry)
        return std::nullopt;
    return InstalledApplication{id, localizedName(*entry, path), entry->value(QStringLiteral("Icon")), path};
}

QList<InstalledApplication> InstalledApplications::list(const QStringList& applicationFolders) {
    QList<InstalledApplication> applications;
    QSet<QString> seenIds;
    for (const QString& root : applicationFolders) {
        const QDir rootDir(root);
        QStringList files;
        QDirIterator it(root, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(it.next());
        files.sort();
        for (const QString& file : files) {
            // Files in subfolders get "<subfolder>-" in front, as the workspace names them.
            QString id = rootDir.relativeFilePath(file);
            id.chop(desktopSuffix.size());
            id.replace(QLatin1Char('/'), QLatin1Char('-'));
            if (seenIds.contains(id))
                continue;
            seenIds.insert(id); // a hidden entry is the user's way of deleting the one further down
            const auto entry = readEntryGroup(file);
            if (!entry || isTrue(*entry, QStringLiteral("Hidden")) || isTrue(*entry, QStringLiteral("NoDisplay")) ||
                entry->value(QStringLiteral("Type")) != QStringLiteral("Application"))
                continue;
            applications.append({id, localizedName(*entry, file), entry->value(QStringLiteral("Icon")), file});
        }
    }
    QCollator collator;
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
        const QIcon fromFile(iconName);
        return QFileInfo::exists(iconName) && !fromFile.pixmap(38).isNull() ? fromFile : generic;
    }
    return QIcon::fromTheme(iconName, generic);
}
