#pragma once

#include "platform/linux/xdg/ApplicationEntries.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

// The installed applications' desktop entries (`applications/*.desktop` under the XDG data folders),
// indexed to turn a window's class into an application id: the entry's id, the file name without
// ".desktop" (files in subfolders get "<subfolder>-" in front). Scanned on first use and again only
// when one of the folders changed.
class DesktopEntryIndex {
public:
    // `applicationFolders` in precedence order: an id found in an earlier folder hides the same id
    // in later ones.
    explicit DesktopEntryIndex(QStringList applicationFolders = ApplicationEntries::standardFolders());

    // The application a window belongs to: its GTK application id; else the entry whose
    // StartupWMClass equals the window's class; else the entry whose id equals the class, ignoring
    // case; else the class itself. No class and no GTK id: none.
    std::optional<QString> applicationId(const std::optional<QString>& gtkApplicationId,
                                         const std::optional<QString>& windowClass);

private:
    void refreshIfChanged();
    void scan();
    QHash<QString, QDateTime> currentFolderTimes() const;

    QStringList applicationFolders_;
    QHash<QString, QDateTime> scannedFolderTimes_;
    QDateTime scannedAt_;
    bool isScanned_ = false;
    QHash<QString, QString> idByStartupWMClass_;
    QHash<QString, QString> idByLowerCaseId_;
};
