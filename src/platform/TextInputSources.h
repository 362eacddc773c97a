#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

// Values of InputSourceInfo::category and ::type that the list of input methods accepts.
namespace InputSourceKind {
inline const QString categoryKeyboard = QStringLiteral("keyboardInputSource");
inline const QString typeKeyboardLayout = QStringLiteral("keyboardLayout");
inline const QString typeKeyboardInputMode = QStringLiteral("keyboardInputMode");
} // namespace InputSourceKind

// One input source as a backend reports it; every property may be missing.
struct InputSourceInfo {
    std::optional<QString> localizedName;
    std::optional<QString> sourceID;
    std::optional<QString> category;
    std::optional<QString> type;
    std::optional<bool> isSelectCapable;
    QVariant handle; // the backend's own reference, handed back to select()

    bool operator==(const InputSourceInfo&) const = default;
};

// The system's text input sources: keyboard layouts and input methods.
class TextInputSources : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // The status of select() for a source that is not among the enabled ones.
    static constexpr int statusNotEnabled = -1;
    // The status of select() where the system lets no program select its sources (labwc's layouts); the
    // sources say so once themselves, not at every selection.
    static constexpr int statusCannotSelect = -3;

    virtual std::optional<InputSourceInfo> currentSource() = 0;
    // The enabled sources in the system's order; none when the list cannot be made.
    virtual std::optional<QList<InputSourceInfo>> enabledSources() = 0;
    // Asks for `source`; nothing waits for the system. `done` runs on the main thread on a later turn,
    // never inside select(), with 0 when the source is now selected, otherwise the system's (signed)
    // status code. It does not run once these sources are gone.
    virtual void select(const InputSourceInfo& source, std::function<void(int status)> done) = 0;
    // The current source as the system tells it now, not as last heard: for whoever must know what a
    // selection left. `done` runs on the main thread on a later turn; by default with currentSource(),
    // which is fresh wherever every switch is announced at once.
    virtual void readCurrentSource(std::function<void(std::optional<InputSourceInfo>)> done);
    // The input-method framework that serves the sources, as its users know it ("fcitx5"); empty when
    // there is no choice of framework.
    virtual QString frameworkName() const { return {}; }
    // Whether the sources have given their first answers (a framework's daemon takes a moment).
    virtual bool hasAnswered() const { return true; }
    // Whether a framework that served these sources is gone or still starting: a source missing now may
    // be back in a moment, so its absence says nothing about the user's choice.
    virtual bool isFrameworkMissing() const { return false; }
    // Whether every change of currentSource() is announced (selectedSourceChanged, sourcesRefreshed),
    // so that nobody has to poll it.
    virtual bool announcesEverySwitch() const { return false; }
    // A switch may follow: a key or button was released, an application came to the front. Sources
    // that have to poll for switches look now.
    virtual void expectSwitch() {}

Q_SIGNALS:
    // Another source was selected: a switch, by the user or anyone else. Emitted on the main thread,
    // like the other signals.
    void selectedSourceChanged();
    // What the sources tell changed without a switch: their first answers, a name that arrived late.
    void sourcesRefreshed();
    // Another framework serves the sources now. Not a switch either: the user chose nothing.
    void frameworkChanged();

protected:
    // Runs `work` on the main thread on a later turn, unless these sources are gone by then.
    void later(std::function<void()> work);
};
