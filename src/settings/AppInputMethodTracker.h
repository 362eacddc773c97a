#pragma once

#include "input_sources/SavedInputMethod.h"

#include <QHash>
#include <QString>
#include <optional>

class BackgroundWriter;
class Folders;

// The input method last really used in each application, kept in appIMTracker.json.
class AppInputMethodTracker {
public:
    // With a writer, saves are encoded and written on its thread (it must outlive the tracker); without
    // one, at once on the caller's.
    explicit AppInputMethodTracker(const Folders& folders, BackgroundWriter* writer = nullptr);

    std::optional<SavedInputMethod> savedInputMethod(const QString& bundleId) const;
    // Inserts or replaces the entry, then saves at once.
    void record(const SavedInputMethod& inputMethod, const QString& bundleId);
    void save();

    const QHash<QString, SavedInputMethod>& appInputMethods() const { return appInputMethods_; }
    QString trackerURL() const { return trackerURL_; }

private:
    void load();

    QHash<QString, SavedInputMethod> appInputMethods_;
    QString trackerURL_;
    BackgroundWriter* writer_;
};
