/*
 * Holds a map from bundle id to input method in memory and mirrors it to one JSON file. The
 * constructor settles the path, lets SettingsManager migrate a legacy file and loads the result;
 * from then on lookups are answered from memory, while a record changes the map first and then
 * saves the whole of it. Without a path the map still works for this run, but each save reports a
 * failure.
 */
#include "settings/AppInputMethodTracker.h"

#include "platform/AtomicFile.h"
#include "platform/BackgroundWriter.h"
#include "platform/FailureOutput.h"
#include "settings/SettingsManager.h"
#include "settings/TrackerCodec.h"

#include <QFile>

namespace {
const QString trackerFileName = QStringLiteral("appIMTracker.json");
}

AppInputMethodTracker::AppInputMethodTracker(const Folders& folders, BackgroundWriter* writer)
    : writer_(writer) {
    const auto path = SettingsManager::tavrinFilePath(folders, trackerFileName);
    if (!path)
        return;
    trackerURL_ = *path;
    // Must come before load(), so that a file the migration puts at this path is read in the same
    // run.
    SettingsManager::migrateLegacyFile(folders, trackerFileName, trackerURL_);
    load();
}

std::optional<SavedInputMethod> AppInputMethodTracker::savedInputMethod(const QString& bundleId) const {
    const auto it = appInputMethods_.constFind(bundleId);
    if (it == appInputMethods_.constEnd())
        return std::nullopt;
    return *it;
}

void AppInputMethodTracker::record(const SavedInputMethod& inputMethod, const QString& bundleId) {
    appInputMethods_.insert(bundleId, inputMethod);
    save();
}

void AppInputMethodTracker::save() {
    const auto reportFailure = [](const QString& error) {
        printFailure(QStringLiteral("Failed to save input method tracker: ") + error);
    };
    if (trackerURL_.isEmpty()) {
        reportFailure(QStringLiteral("no folder for application data could be located"));
        return;
    }
    if (!writer_) {
        if (const std::optional<QString> error =
                writeFileAtomically(trackerURL_, TrackerCodec::encode(appInputMethods_)))
            reportFailure(*error);
        return;
    }
    // The copy shares the entries until the next record changes ours.
    writer_->write(
        trackerURL_, [memory = appInputMethods_] { return TrackerCodec::encode(memory); }, reportFailure);
}

void AppInputMethodTracker::load() {
    QFile file(trackerURL_);
    if (!file.open(QIODevice::ReadOnly))
        return; // nothing remembered yet, or nothing we may read
    const Decoded<TrackerCodec::Memory> decoded = TrackerCodec::decode(file.readAll());
    // A rejected file leaves the map empty and is itself left alone until the next save replaces
    // it.
    if (!decoded.value) {
        printFailure(QStringLiteral("Failed to load input method tracker: ") + decoded.error);
        return;
    }
    appInputMethods_ = *decoded.value;
}
