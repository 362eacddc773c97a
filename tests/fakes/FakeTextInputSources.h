#pragma once

#include "platform/TextInputSources.h"

// Enabled sources in order, one of them current. select() makes a source current and, like the real
// system, reports the change later (the test decides when by calling notifyChanged()). Whether they
// claim to announce every switch is the test's choice too.
class FakeTextInputSources : public TextInputSources {
public:
    explicit FakeTextInputSources(bool announcesEverySwitch = false) : announces(announcesEverySwitch) {}
    static InputSourceInfo layout(const QString& name, const QString& id) {
        return InputSourceInfo{
            name, id, InputSourceKind::categoryKeyboard, InputSourceKind::typeKeyboardLayout, true, id};
    }
    static InputSourceInfo inputMode(const QString& name, const QString& id) {
        return InputSourceInfo{
            name, id, InputSourceKind::categoryKeyboard, InputSourceKind::typeKeyboardInputMode, true, id};
    }

    std::optional<InputSourceInfo> currentSource() override {
        if (currentIndex < 0 || currentIndex >= sources.size())
            return std::nullopt;
        return sources.at(currentIndex);
    }
    std::optional<QList<InputSourceInfo>> enabledSources() override {
        if (listUnavailable)
            return std::nullopt;
        return sources;
    }
    int select(const InputSourceInfo& source) override {
        selections.append(source);
        if (refuseStatus != 0)
            return refuseStatus;
        currentIndex = int(sources.indexOf(source));
        return 0;
    }

    // The user (or anything outside Tavrin) switches to the source with this id.
    void userSelects(const QString& sourceID) {
        for (int i = 0; i < sources.size(); ++i)
            if (sources.at(i).sourceID == sourceID)
                currentIndex = i;
        notifyChanged();
    }
    void notifyChanged() { Q_EMIT selectedSourceChanged(); }
    QString frameworkName() const override { return framework; }
    bool hasAnswered() const override { return answered; }
    bool announcesEverySwitch() const override { return announces; }
    // The sources give their first answers late, as a daemon still starting does.
    void answer() {
        answered = true;
        Q_EMIT sourcesRefreshed();
    }
    void switchFramework(const QString& name, bool announcesSwitches = false) {
        framework = name;
        announces = announcesSwitches;
        Q_EMIT frameworkChanged();
    }

    QList<InputSourceInfo> sources;
    QString framework;
    int currentIndex = -1;
    bool listUnavailable = false;
    bool answered = true;
    bool announces = false;
    int refuseStatus = 0;
    QList<InputSourceInfo> selections;
};
