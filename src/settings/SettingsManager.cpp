/*
 * Keeps the application's settings in memory and mirrors them to a JSON file. Construction finds
 * the file's path, brings over a newer legacy copy and then loads the result, in that order. After
 * that, the rule and login-item methods share one path: copy the current settings, change the
 * copy, hand it to setSettings, which notifies observers, and then write the file with save.
 * Failures to read, write or migrate are printed, and the object carries on with the settings it
 * holds.
 */
#include "settings/SettingsManager.h"

#include "platform/AtomicFile.h"
#include "platform/FailureOutput.h"
#include "platform/Folders.h"
#include "platform/LoginItem.h"
#include "platform/NameOrder.h"
#include "settings/SettingsCodec.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <limits>

namespace {
const QString settingsFileName = QStringLiteral("settings.json");

// Makes two spellings of a path comparable: /a/b/../c and /a/c both give /a/c. Symbolic links are
// not resolved.
QString standardized(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Milliseconds since the epoch; a date that cannot be read (a link pointing nowhere, say) counts as the
// earliest of all.
qint64 modificationTime(const QString& path) {
    const QDateTime date = QFileInfo(path).lastModified();
    return date.isValid() ? date.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
}

// exists() follows links and is false for one that points nowhere, hence the second test. Such a
// link at the destination counts as present but with the earliest possible date, so a legacy file
// with a readable date replaces it.
bool entryExists(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}
} // namespace

SettingsManager::SettingsManager(const Folders& folders, LoginItem& loginItem, QObject* parent)
    : QObject(parent), loginItem_(loginItem) {
    // Without a path settingsURL_ stays empty and the defaults stand; save() recognises the empty
    // path and reports it.
    const auto path = tavrinFilePath(folders, settingsFileName);
    if (!path)
        return;
    settingsURL_ = *path;
    // Must come before load(), or a newer legacy copy would reach the disk but not this session's
    // settings.
    migrateLegacyFile(folders, settingsFileName, settingsURL_);
    load();
}

std::optional<QString> SettingsManager::tavrinFilePath(const Folders& folders, const QString& fileName) {
    const auto support = folders.applicationSupportFolder();
    if (!support)
        return std::nullopt;
    const QString folder = QDir(*support).filePath(QStringLiteral("Tavrin"));
    QDir().mkpath(folder); // a failure shows up when the file is read or written
    return QDir(folder).filePath(fileName);
}

void SettingsManager::setSettings(const AppSettings& settings) {
    settings_ = settings;
    Q_EMIT settingsChanged();
}

void SettingsManager::load() {
    QFile file(settingsURL_);
    if (!file.open(QIODevice::ReadOnly))
        return; // no file yet, or none we may read: the defaults stand
    const Decoded<AppSettings> decoded = SettingsCodec::decode(file.readAll());
    if (!decoded.value) {
        printFailure(QStringLiteral("Failed to load settings: ") + decoded.error);
        return;
    }
    // Assigned directly rather than through setSettings: this runs inside the constructor, before
    // anyone can have connected to the signal.
    settings_ = *decoded.value;
}

void SettingsManager::save() {
    const std::optional<QString> error =
        settingsURL_.isEmpty() ? QStringLiteral("no folder for application data could be located")
                               : writeFileAtomically(settingsURL_, SettingsCodec::encode(settings_));
    if (error)
        printFailure(QStringLiteral("Failed to save settings: ") + *error);
}

void SettingsManager::addOrUpdateRule(const AppInputMethodRule& rule) {
    AppSettings updated = settings_;
    QList<AppInputMethodRule>& rules = updated.appInputMethodRules;
    const auto existing = std::find_if(rules.begin(), rules.end(), [&](const AppInputMethodRule& other) {
        return other.bundleId == rule.bundleId;
    });
    if (existing != rules.end()) {
        *existing = rule; // an edit keeps its place, even when the name changed
    } else {
        // A new rule is appended and the whole list sorted by name. The sort is stable, so among
        // names that compare equal the new rule comes last and the others keep their order. This
        // is also the moment when a rule renamed earlier moves to its sorted place.
        rules.append(rule);
        const NameOrder order;
        std::stable_sort(rules.begin(), rules.end(),
                         [&](const AppInputMethodRule& a, const AppInputMethodRule& b) {
                             return order(a.appName, b.appName);
                         });
    }
    setSettings(updated);
    save();
}

// An identifier that matches no rule leaves the list as it was, but observers are still notified
// and the file is still written.
void SettingsManager::removeRule(const QString& bundleId) {
    AppSettings updated = settings_;
    updated.appInputMethodRules.removeIf(
        [&](const AppInputMethodRule& rule) { return rule.bundleId == bundleId; });
    setSettings(updated);
    save();
}

void SettingsManager::setLaunchAtLogin(bool enabled) {
    // The system is asked first, so an item already in the wanted state is not registered or
    // removed a second time.
    const bool isEnabled = loginItem_.isEnabled();
    std::optional<QString> error;
    if (enabled && !isEnabled)
        error = loginItem_.registerItem();
    else if (!enabled && isEnabled)
        error = loginItem_.unregisterItem();
    if (error)
        printFailure(QStringLiteral("Failed to update launch at login: ") + *error);

    // Store what the system really did, so the toggle never shows a registration that failed.
    AppSettings updated = settings_;
    // If enabling fails, isEnabled() still returns false and false is stored, although `enabled`
    // was true.
    updated.launchAtLogin = loginItem_.isEnabled();
    setSettings(updated);
    save();
}

// Takes over a change made outside the application. When both sides agree it returns early,
// without a notification or a write.
void SettingsManager::syncLaunchAtLoginStatus() {
    const bool isEnabled = loginItem_.isEnabled();
    if (isEnabled == settings_.launchAtLogin)
        return;
    AppSettings updated = settings_;
    updated.launchAtLogin = isEnabled;
    setSettings(updated);
    save();
}

void SettingsManager::migrateLegacyFile(const Folders& folders, const QString& fileName,
                                        const QString& destination) {
    const auto legacyFolder = folders.legacyApplicationSupportFolder();
    if (!legacyFolder)
        return;
    const QString legacy = QDir(*legacyFolder).filePath(QStringLiteral("Tavrin/") + fileName);
    if (standardized(legacy) == standardized(destination))
        return;
    if (!QFileInfo::exists(legacy))
        return;
    // The destination wins ties: only a strictly newer legacy copy is brought over.
    if (entryExists(destination) && !(modificationTime(destination) < modificationTime(legacy)))
        return;

    // QFile::copy refuses to overwrite, so an older destination has to go before the copy.
    QFile::remove(destination); // nothing to remove is fine
    QFile source(legacy);
    if (source.copy(destination))
        return;
    // Qt gives no reason when the source is a folder.
    const QString reason =
        QFileInfo(legacy).isDir() ? QStringLiteral("it is a folder") : source.errorString();
    printFailure(QStringLiteral("Failed to migrate ") + fileName + QStringLiteral(": cannot copy ") + legacy +
                 QStringLiteral(": ") + reason);
}
