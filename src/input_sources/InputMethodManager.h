#pragma once

#include "input_sources/SavedInputMethod.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class MainQueue;

// How a selection ended. Not enabled: no enabled source matches, as when the user removed or disabled it.
// Failed: it could not be made now (the system refused, or its framework is gone or still starting),
// which says nothing about whether the source is still wanted.
enum class SelectionResult { selected, notEnabled, failed };
class TextInputSources;
struct InputSourceInfo;

// The one component that talks to the system's text input sources. Publishes the display name of
// the current input method, lists the selectable ones and selects by source id or display name.
// Nothing is cached: every call asks the system anew. Selections and fresh readings never wait for the
// system: they answer on the main thread on a later turn, and not at all once the manager is gone.
class InputMethodManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString currentInputMethod READ currentInputMethod NOTIFY currentInputMethodChanged)
public:
    // Listens to the system's selection changes for as long as it lives, and reads the current
    // input method once at once.
    InputMethodManager(TextInputSources& sources, MainQueue& queue, QObject* parent = nullptr);

    // Main thread only.
    QString currentInputMethod() const { return currentInputMethod_; }
    // Whether the system has told a current input method yet; until then the name says "not detected".
    bool hasReading() const { return hasReading_; }
    // Safe from any thread: reads the system on the calling thread and publishes on the main one.
    void updateCurrentInputMethod();

    // As last heard from the system.
    std::optional<SavedInputMethod> currentSavedInputMethod() const;
    // As the system tells it now (see TextInputSources::readCurrentSource).
    void readCurrentSavedInputMethod(std::function<void(std::optional<SavedInputMethod>)> done);
    // Sorted, de-duplicated display names of the listed sources.
    QStringList availableInputMethods() const;
    // `done` is told how the selection ended.
    void selectInputMethodBySourceID(const QString& sourceID, std::function<void(SelectionResult)> done);
    // The first enabled source, in the system's order, whose display name matches.
    void selectInputMethodByName(const QString& name, std::function<void(SelectionResult)> done);
    // While a selection or reading asked for here is unanswered: a switch the sources report meanwhile
    // is what the question brought to light (fcitx5 tells it before the answer, IBus's notice of a
    // selection comes before its reply), not a choice of the user's.
    bool isAwaitingAnswer() const { return pendingAnswers_ > 0; }
    // Which input-method framework serves the sources; empty when the system has no choice.
    QString frameworkName() const;
    // Whether the sources announce every switch, so the current name follows without polling; may
    // change with the framework.
    bool announcesEverySwitch() const;

Q_SIGNALS:
    // Emitted on the main thread, only when the name really changed.
    void currentInputMethodChanged(const QString& name);
    void frameworkChanged();

private:
    void setCurrentInputMethodIfChanged(const QString& name);
    void selectSource(const std::optional<InputSourceInfo>& source,
                      std::function<void(SelectionResult)> done);
    std::optional<InputSourceInfo>
    firstEnabledSource(const std::function<bool(const InputSourceInfo&)>& matches) const;

    TextInputSources& sources_;
    MainQueue& queue_;
    QString currentInputMethod_;
    bool hasReading_ = false;
    int pendingAnswers_ = 0;
};
