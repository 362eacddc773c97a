#pragma once

#include <QList>
#include <QString>
#include <optional>

// An application as the desktop's menus describe it.
struct InstalledApplication {
    QString id;       // the desktop-entry id, which is also the rule's bundleId
    QString name;     // in the user's language; shown verbatim
    QString iconName; // a theme name or a file path; may be empty
    QString path;     // the file that describes it

    bool operator==(const InstalledApplication&) const = default;
};

// The applications installed for the user. Their descriptions are only read; nothing in one is ever run.
class InstalledApplicationCatalog {
public:
    virtual ~InstalledApplicationCatalog() = default;
    // Every application the desktop's menus show, sorted by NameOrder.
    virtual QList<InstalledApplication> list() const = 0;
    // The application described at `path`, under the id `id`; none when the description cannot be read.
    virtual std::optional<InstalledApplication> read(const QString& path, const QString& id) const = 0;
};
