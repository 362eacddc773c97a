#pragma once

#include "platform/linux/xdg/DesktopEntryGroup.h"

#include <QList>
#include <QString>
#include <QStringList>

// One installed application's desktop entry.
struct ApplicationEntry {
    QString id; // the file name without ".desktop"; files in subfolders get "<subfolder>-" in front
    QString path;
    DesktopEntryGroup group;
};

// The installed applications' desktop entries (`applications/*.desktop` under the XDG data folders).
// Entries are only read; nothing in one is ever run.
class ApplicationEntries {
public:
    // $XDG_DATA_HOME/applications, then the applications folder of each of $XDG_DATA_DIRS.
    static QStringList standardFolders();

    // Every readable entry of type Application, from `folders` in precedence order: an id found in an
    // earlier folder hides the same id later, and a hidden entry is the user's way of deleting the
    // one of the same id further down, so it hides it without being listed itself.
    static QList<ApplicationEntry> scan(const QStringList& folders);
};
