#pragma once

#include "platform/TextInputSources.h"

class GnomeShellExtension;

// The GNOME Shell's input sources (its keyboard layouts and IBus engines), through Tavrin's extension.
// A source's id is the one the other backends give it: "xkb:<layout>[(<variant>)]" for a layout, the
// engine's name for IBus; its name is the Shell's display name ("English (US)", "Chinese (Intelligent
// Pinyin)"). Selecting asks the Shell's input-source manager, so its indicator follows. The Shell
// switches when it handles the call, a moment later: until it answers, the source asked for counts as
// current, and the switch is told at once. While the extension is away there are no sources.
class GnomeShellInputSources : public TextInputSources {
    Q_OBJECT
public:
    explicit GnomeShellInputSources(GnomeShellExtension& shell, QObject* parent = nullptr);

    std::optional<InputSourceInfo> currentSource() override;
    std::optional<QList<InputSourceInfo>> enabledSources() override;
    // 0 once the Shell was asked (it tells no refusal but by switching elsewhere).
    void select(const InputSourceInfo& source, std::function<void(int status)> done) override;
    QString frameworkName() const override;
    bool hasAnswered() const override;
    // The extension signals every switch and every change of the list.
    bool announcesEverySwitch() const override { return true; }

private:
    std::optional<InputSourceInfo> describe(int index) const;
    int currentIndex() const;
    std::optional<QString> currentId() const;
    void tellSwitch();

    GnomeShellExtension& shell_;
    std::optional<QString> lastCurrentId_;
    std::optional<int> selectedIndex_; // asked for, the Shell has not answered yet
    quint64 selections_ = 0;
};
