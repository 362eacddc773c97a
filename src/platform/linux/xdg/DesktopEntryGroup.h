#pragma once

#include <QHash>
#include <QString>
#include <optional>

// The `[Desktop Entry]` group of a .desktop file, as plain keys and values with the string escapes
// (\s \n \t \r \\) resolved. Only read; nothing in it is ever run.
class DesktopEntryGroup {
public:
    // None when the file cannot be read or has no [Desktop Entry] group.
    static std::optional<DesktopEntryGroup> read(const QString& path);
    static std::optional<DesktopEntryGroup> parse(const QByteArray& contents);

    std::optional<QString> value(const QString& key) const;
    bool isTrue(const QString& key) const { return value(key) == QStringLiteral("true"); }

private:
    QHash<QString, QString> values_;
};
