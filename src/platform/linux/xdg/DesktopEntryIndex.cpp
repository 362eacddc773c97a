#include "platform/linux/xdg/DesktopEntryIndex.h"

#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>

namespace {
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

std::optional<QString> DesktopEntryIndex::applicationId(const std::optional<QString>& gtkApplicationId,
                                                        const std::optional<QString>& windowClass) {
    if (gtkApplicationId && !gtkApplicationId->isEmpty())
        return gtkApplicationId;
    if (!windowClass || windowClass->isEmpty())
        return std::nullopt;
    refreshIfChanged();
    if (auto found = idByStartupWMClass_.constFind(*windowClass); found != idByStartupWMClass_.cend())
        return *found;
    if (auto found = idByLowerCaseId_.constFind(windowClass->toLower()); found != idByLowerCaseId_.cend())
        return *found;
    return windowClass;
}

void DesktopEntryIndex::refreshIfChanged() {
    // A folder changed within a second of the scan may change again with the same time stamp (they
    // are coarse): only a later scan is sure to have seen it whole.
    const bool isRacy = std::any_of(scannedFolderTimes_.cbegin(), scannedFolderTimes_.cend(),
                                    [this](const QDateTime& time) { return time.addSecs(1) >= scannedAt_; });
    if (isScanned_ && !isRacy && currentFolderTimes() == scannedFolderTimes_)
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
    scannedAt_ = QDateTime::currentDateTime();
    scannedFolderTimes_ = currentFolderTimes();
    isScanned_ = true;
    idByStartupWMClass_.clear();
    idByLowerCaseId_.clear();

    for (const ApplicationEntry& entry : ApplicationEntries::scan(applicationFolders_)) {
        // The first entry in precedence order wins a class or a spelling of an id.
        const auto wmClass = entry.group.value(QStringLiteral("StartupWMClass"));
        if (wmClass && !wmClass->isEmpty() && !idByStartupWMClass_.contains(*wmClass))
            idByStartupWMClass_.insert(*wmClass, entry.id);
        if (!idByLowerCaseId_.contains(entry.id.toLower()))
            idByLowerCaseId_.insert(entry.id.toLower(), entry.id);
    }
}
