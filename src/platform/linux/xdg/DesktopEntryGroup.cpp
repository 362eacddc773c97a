/*
 * Reduces the text of a .desktop file to a lookup table for one of its groups. Reading a path
 * loads the bytes and hands them to the parser, which walks the lines, stores the pairs of the
 * wanted group and resolves the escapes as it stores them, so lookups return finished text.
 */
#include "platform/linux/xdg/DesktopEntryGroup.h"

#include <QFile>

namespace {
QString unescaped(const QString& value) {
    QString text;
    text.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A lone backslash at the very end is kept as it is, since there is no next character to
        // read.
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            text.append(c);
            continue;
        }
        const QChar next = value.at(++i);
        switch (next.unicode()) {
        case 's':
            text.append(QLatin1Char(' '));
            break;
        case 'n':
            text.append(QLatin1Char('\n'));
            break;
        case 't':
            text.append(QLatin1Char('\t'));
            break;
        case 'r':
            text.append(QLatin1Char('\r'));
            break;
        default:
            // Covers "\\", which gives one backslash, and unknown escapes, which lose theirs: "\;"
            // gives ";".
            text.append(next);
            break;
        }
    }
    return text;
}
} // namespace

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
        // Position 0 means an empty key, -1 no "=" at all; both are skipped.
        if (!inGroup || equals <= 0)
            continue;
        const QString key = QString::fromUtf8(line.left(equals).trimmed());
        // Trimming comes before unescaping, so a leading "\s" survives as a space.
        if (!group.values_.contains(key)) // the first of duplicated keys counts
            group.values_.insert(key, unescaped(QString::fromUtf8(line.mid(equals + 1).trimmed())));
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
