/*
 * Maps window classes to desktop entry ids through two hashes, one by StartupWMClass and one by
 * the id in lower case. Both are filled by a scan on the first lookup that needs them, and again
 * when the set of folders or a folder's modification time has changed. The order of the
 * applications folders is their precedence: what an earlier one defines, a later one cannot
 * replace.
 */
#include "platform/linux/x11/DesktopEntryIndex.h"

#include "platform/linux/x11/DesktopEntryGroup.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

namespace {
const QString desktopSuffix = QStringLiteral(".desktop");

// Every folder under the applications folders, the roots included even when missing, so that a
// folder that appears later is noticed.
QStringList foldersBelow(const QStringList& roots) {
    QStringList folders;
    for (const QString& root : roots) {
        folders.append(root);
        QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            folders.append(it.next());
    }
    return folders;
}
} // namespace

DesktopEntryIndex::DesktopEntryIndex(QStringList applicationFolders)
    : applicationFolders_(std::move(applicationFolders)) {}

QStringList DesktopEntryIndex::standardApplicationFolders() {
    return QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
}

std::optional<QString> DesktopEntryIndex::applicationId(const std::optional<QString>& gtkApplicationId,
                                                        const std::optional<QString>& windowClass) {
    // An id given by the window itself is taken as it is, without a look at the folders.
    if (gtkApplicationId && !gtkApplicationId->isEmpty())
        return gtkApplicationId;
    if (!windowClass || windowClass->isEmpty())
        return std::nullopt;
    refreshIfChanged();
    // The exact class goes first; the id in any case is the second choice, so the class "Firefox"
    // finds the entry "firefox".
    if (auto found = idByStartupWMClass_.constFind(*windowClass); found != idByStartupWMClass_.cend())
        return *found;
    if (auto found = idByLowerCaseId_.constFind(windowClass->toLower()); found != idByLowerCaseId_.cend())
        return *found;
    // Without a matching entry the class serves as the id, so nullopt is left for windows that
    // give neither.
    return windowClass;
}

void DesktopEntryIndex::refreshIfChanged() {
    // Comparing the whole hash also notices folders that came or went. A folder's time changes
    // when files are added, removed or renamed in it, not when one is edited in place.
    if (isScanned_ && currentFolderTimes() == scannedFolderTimes_)
        return;
    scan();
}

QHash<QString, QDateTime> DesktopEntryIndex::currentFolderTimes() const {
    QHash<QString, QDateTime> times;
    for (const QString& folder : foldersBelow(applicationFolders_))
        times.insert(folder, QFileInfo(folder).lastModified());
    return times;
}

void DesktopEntryIndex::scan() {
    // Taken before the files are read, so a change during the scan shows as a difference at the
    // next lookup and leads to another scan.
    scannedFolderTimes_ = currentFolderTimes();
    isScanned_ = true;
    idByStartupWMClass_.clear();
    idByLowerCaseId_.clear();

    QSet<QString> seenIds;
    for (const QString& root : applicationFolders_) {
        const QDir rootDir(root);
        QStringList files;
        QDirIterator it(root, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(it.next());
        // The directory order is arbitrary; sorting makes the winner among equal classes in one
        // root the same at each scan.
        files.sort();
        for (const QString& file : files) {
            // The id is the path below the root with dashes for slashes: "kde/viewer.desktop"
            // becomes "kde-viewer".
            QString id = rootDir.relativeFilePath(file);
            id.chop(desktopSuffix.size());
            id.replace(QLatin1Char('/'), QLatin1Char('-'));
            if (seenIds.contains(id))
                continue;
            // Marked before the entry is read, so that a hidden, unreadable or non-application
            // entry also masks its namesakes in later folders.
            seenIds.insert(id);
            const std::optional<DesktopEntryGroup> entry = DesktopEntryGroup::read(file);
            // A hidden entry is the user's way of deleting the one of the same id further down.
            if (!entry || entry->isTrue(QStringLiteral("Hidden")) ||
                entry->value(QStringLiteral("Type")) != QStringLiteral("Application"))
                continue;
            // The first entry in precedence order wins a class or a spelling of an id.
            const auto wmClass = entry->value(QStringLiteral("StartupWMClass"));
            if (wmClass && !wmClass->isEmpty() && !idByStartupWMClass_.contains(*wmClass))
                idByStartupWMClass_.insert(*wmClass, id);
            // Just the key is in lower case; the value keeps the spelling of the file's name.
            if (!idByLowerCaseId_.contains(id.toLower()))
                idByLowerCaseId_.insert(id.toLower(), id);
        }
    }
}
