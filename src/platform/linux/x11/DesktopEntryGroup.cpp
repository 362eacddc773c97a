/*
 * Reads the key and value pairs of a desktop file's [Desktop Entry] group into a map, leaving out
 * comments, blank lines and other groups. A file that cannot be opened and one without the group
 * both give nullopt.
 */
#include "platform/linux/x11/DesktopEntryGroup.h"

#include <QFile>

std::optional<DesktopEntryGroup> DesktopEntryGroup::read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parse(file.readAll());
}

std::optional<DesktopEntryGroup> DesktopEntryGroup::parse(const QByteArray& contents) {
    DesktopEntryGroup group;
    bool inGroup = false;
    bool found = false;
    for (const QByteArray& rawLine : contents.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (line.startsWith('[')) {
            if (inGroup)
                break; // the group ends where the next one starts
            inGroup = line == "[Desktop Entry]";
            found = found || inGroup;
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        // Skips lines without an equals sign (-1) and lines with nothing before it (0).
        if (!inGroup || equals <= 0)
            continue;
        const QString key = QString::fromUtf8(line.left(equals).trimmed());
        // Only the first equals sign splits: "Exec=env A=1 app" gives the key Exec and the value
        // "env A=1 app". "Name=" is stored as an empty value, which value() tells apart from a
        // missing key.
        if (!group.values_.contains(key)) // the first of duplicated keys counts
            group.values_.insert(key, QString::fromUtf8(line.mid(equals + 1).trimmed()));
    }
    if (!found)
        return std::nullopt;
    return group;
}

std::optional<QString> DesktopEntryGroup::value(const QString& key) const {
    const auto found = values_.constFind(key);
    if (found == values_.cend())
        return std::nullopt;
    return *found;
}
