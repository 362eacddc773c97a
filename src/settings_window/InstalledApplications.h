#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// An application as its desktop entry describes it.
struct InstalledApplication {
    QString id;       // the desktop-entry id, which is also the rule's bundleId
    QString name;     // shown verbatim
    QString iconName; // the entry's Icon: a theme name or a file path; may be empty
    QString path;     // the entry's file

    bool operator==(const InstalledApplication&) const = default;
};

// The installed applications' desktop entries (`applications/*.desktop` under the XDG data folders).
// Entries are only read; nothing in one is ever run.
class InstalledApplications {
public:
    // Every application the desktop's menus show, from `applicationFolders` in precedence order (an id
    // found in an earlier folder hides the same id later), sorted by name as a file manager sorts.
    static QList<InstalledApplication> list(const QStringList& applicationFolders);
    // The entry at `path` under the id `id`; none when the file cannot be read or has no
    // [Desktop Entry] group. Its name is Name in the current language (Name[lang_COUNTRY], then
    // Name[lang]), else Name, else the file's name without ".desktop", else the file's base name.
    static std::optional<InstalledApplication> read(const QString& path, const QString& id);
    // The entry's icon from the theme or from a file; a generic application icon otherwise.
    static QIcon icon(const QString& iconName);
};
