#pragma once

#include "platform/InstalledApplicationCatalog.h"
#include "platform/linux/xdg/ApplicationEntries.h"

#include <QStringList>

// The installed applications' desktop entries, from `applicationFolders` in precedence order (an id
// found in an earlier folder hides the same id later). An application's name is Name in the current
// language (Name[lang_COUNTRY], then Name[lang]), else Name, else the file's name without ".desktop",
// else the file's base name.
class XdgInstalledApplicationCatalog : public InstalledApplicationCatalog {
public:
    explicit XdgInstalledApplicationCatalog(
        QStringList applicationFolders = ApplicationEntries::standardFolders());

    // Entries marked NoDisplay are left out.
    QList<InstalledApplication> list() const override;
    // None when the file cannot be read or has no [Desktop Entry] group.
    std::optional<InstalledApplication> read(const QString& path, const QString& id) const override;

private:
    QStringList applicationFolders_;
};
