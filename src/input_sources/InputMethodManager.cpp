/*
 * Keeps the current input method's display name up to date from the source list's signals, and
 * lists and selects input methods on request. Signals lead to a fresh read of the current source,
 * and the result is stored and announced on the main thread only when the name differs. Selections
 * look up the first matching enabled source and report through a callback. Callbacks hold a
 * guarded pointer to the manager, so once it is destroyed a pending `done` is dropped without
 * being called.
 */
#include "input_sources/InputMethodManager.h"

#include "input_sources/CanonicalText.h"
#include "input_sources/DisplayName.h"
#include "input_sources/InputSourceFilter.h"
#include "platform/FailureOutput.h"
#include "platform/MainQueue.h"
#include "platform/TextInputSources.h"

#include <QPointer>
#include <algorithm>

// The name starts as the display name of an empty string, the "not detected" text, until the read
// at the end of this constructor gives a better one.
InputMethodManager::InputMethodManager(TextInputSources& sources, MainQueue& queue, QObject* parent)
    : QObject(parent), sources_(sources), queue_(queue), currentInputMethod_(displayName({})) {
    connect(&sources_, &TextInputSources::selectedSourceChanged, this,
            &InputMethodManager::updateCurrentInputMethod);
    connect(&sources_, &TextInputSources::sourcesRefreshed, this,
            &InputMethodManager::updateCurrentInputMethod);
    connect(&sources_, &TextInputSources::frameworkChanged, this, [this] {
        // Updated before the signal is passed on, so on the main thread listeners already find the
        // new framework's input method.
        updateCurrentInputMethod();
        Q_EMIT frameworkChanged();
    });
    updateCurrentInputMethod();
}

QString InputMethodManager::frameworkName() const {
    return sources_.frameworkName();
}

bool InputMethodManager::announcesEverySwitch() const {
    return sources_.announcesEverySwitch();
}

void InputMethodManager::updateCurrentInputMethod() {
    const std::optional<InputSourceInfo> source = sources_.currentSource();
    // Without a source or a name the last known input method stays; it is not reset to undetected.
    if (!source || !source->localizedName)
        return;
    const QString name = displayName(*source->localizedName);
    if (queue_.isMainThread()) {
        setCurrentInputMethodIfChanged(name);
        return;
    }
    // The name was read on the calling thread and travels by value; only the store and the signal
    // wait for the main thread.
    queue_.async([manager = QPointer(this), name] {
        if (manager)
            manager->setCurrentInputMethodIfChanged(name);
    });
}

void InputMethodManager::setCurrentInputMethodIfChanged(const QString& name) {
    // Set before the comparison, so a reading that matches the initial name still counts as one.
    hasReading_ = true;
    if (CanonicalText::equal(currentInputMethod_, name))
        return;
    // Stored before the signal, so a slot that asks for the current name gets the new one.
    currentInputMethod_ = name;
    Q_EMIT currentInputMethodChanged(name);
}

namespace {
std::optional<SavedInputMethod> savedInputMethod(const std::optional<InputSourceInfo>& source) {
    if (!source || !source->localizedName)
        return std::nullopt;
    return SavedInputMethod{displayName(*source->localizedName), source->sourceID};
}
} // namespace

std::optional<SavedInputMethod> InputMethodManager::currentSavedInputMethod() const {
    return savedInputMethod(sources_.currentSource());
}

void InputMethodManager::readCurrentSavedInputMethod(
    std::function<void(std::optional<SavedInputMethod>)> done) {
    // Counts requests still waiting for an answer. It is lowered before `done` runs, so `done` no
    // longer sees its own request as pending.
    ++pendingAnswers_;
    sources_.readCurrentSource(
        [manager = QPointer(this), done = std::move(done)](const std::optional<InputSourceInfo>& source) {
            if (!manager)
                return;
            --manager->pendingAnswers_;
            done(savedInputMethod(source));
        });
}

QStringList InputMethodManager::availableInputMethods() const {
    const std::optional<QList<InputSourceInfo>> enabled = sources_.enabledSources();
    // No list and a list without usable sources both give an empty result here; selectSource does
    // tell a missing list apart.
    if (!enabled)
        return {};
    QStringList names;
    for (const InputSourceInfo& source : *enabled) {
        if (!InputSourceFilter::isListedInputSource(source) || !source.localizedName)
            continue;
        const QString name = displayName(*source.localizedName);
        // Different sources can share a display name: "English" and "US" both become "ABC", which
        // is listed once.
        const bool isListed = std::any_of(names.cbegin(), names.cend(), [&](const QString& listed) {
            return CanonicalText::equal(listed, name);
        });
        if (!isListed)
            names.append(name);
    }
    std::sort(names.begin(), names.end(), CanonicalText::lessByCodePoints);
    return names;
}

void InputMethodManager::selectInputMethodBySourceID(const QString& sourceID,
                                                     std::function<void(SelectionResult)> done) {
    selectSource(firstEnabledSource([&](const InputSourceInfo& source) {
                     return source.sourceID && CanonicalText::equal(*source.sourceID, sourceID);
                 }),
                 std::move(done));
}

void InputMethodManager::selectInputMethodByName(const QString& name,
                                                 std::function<void(SelectionResult)> done) {
    // Compares display names, so `name` must be one too: "ABC" finds a source called "English",
    // while "English" finds nothing there. When several sources share the name, the first in the
    // enabled list wins.
    selectSource(firstEnabledSource([&](const InputSourceInfo& source) {
                     return source.localizedName &&
                            CanonicalText::equal(displayName(*source.localizedName), name);
                 }),
                 std::move(done));
}

std::optional<InputSourceInfo>
InputMethodManager::firstEnabledSource(const std::function<bool(const InputSourceInfo&)>& matches) const {
    // A missing list is searched as an empty one, so the caller gets no source in either case.
    const QList<InputSourceInfo> enabled = sources_.enabledSources().value_or(QList<InputSourceInfo>());
    const auto found = std::find_if(enabled.cbegin(), enabled.cend(), matches);
    return found == enabled.cend() ? std::nullopt : std::optional(*found);
}

void InputMethodManager::selectSource(const std::optional<InputSourceInfo>& source,
                                      std::function<void(SelectionResult)> done) {
    if (!source) { // answered on a later turn all the same, like any selection
        // Without a list, or while its framework is away, a missing source may be back in a moment.
        const SelectionResult result = sources_.enabledSources() && !sources_.isFrameworkMissing()
                                           ? SelectionResult::notEnabled
                                           : SelectionResult::failed;
        // This answer is not added to pendingAnswers_, which counts only requests handed to the
        // source list.
        queue_.async([manager = QPointer(this), done = std::move(done), result] {
            if (manager)
                done(result);
        });
        return;
    }
    ++pendingAnswers_;
    sources_.select(*source, [manager = QPointer(this), done = std::move(done)](int status) {
        if (!manager)
            return;
        --manager->pendingAnswers_;
        if (status == TextInputSources::statusNotEnabled) {
            done(SelectionResult::notEnabled);
            return;
        }
        if (status != 0) {
            // statusCannotSelect is reported to the caller as failed like other errors, but
            // without a printed line.
            if (status != TextInputSources::statusCannotSelect)
                printFailure(QStringLiteral("Failed to select input source: ") + QString::number(status));
            done(SelectionResult::failed);
            return;
        }
        // Read again before `done`, so on the main thread the callback sees the name as the source
        // list now reports it, without waiting for a change signal.
        manager->updateCurrentInputMethod();
        done(SelectionResult::selected);
    });
}
