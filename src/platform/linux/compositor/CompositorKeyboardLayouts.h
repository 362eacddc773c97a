#pragma once

#include "platform/TextInputSources.h"

// The keyboard layouts a Wayland compositor tells itself (sway's, Hyprland's or niri's IPC): one source
// per layout of its keymap, named and identified as the X11 session names layouts ("German",
// "xkb:de", "xkb:us(intl)"), so what is remembered and the rules carry over between sessions. The
// compositor announces every switch and every new keymap, so nothing here polls. A derived class reads
// the compositor and hands over what it learnt; it switches through switchLayout().
class CompositorKeyboardLayouts : public TextInputSources {
    Q_OBJECT
public:
    using TextInputSources::TextInputSources;

    std::optional<InputSourceInfo> currentSource() final;
    // None while the compositor has not told its layouts, or cannot be reached.
    std::optional<QList<InputSourceInfo>> enabledSources() final;
    // statusNotEnabled, on a later turn, for a layout the compositor does not list; else what
    // switchLayout() answers. A switch the compositor took is current when `done` runs.
    void select(const InputSourceInfo& source, std::function<void(int status)> done) final;
    bool hasAnswered() const final { return sources_.has_value() && current_.has_value(); }
    bool announcesEverySwitch() const final { return true; }

    // A layout the compositor names by its long name ("German"), identified through xkeyboard-config's
    // registry; one it does not know keeps its name and has no id.
    static InputSourceInfo layoutNamed(const QString& longName, int index);
    // A layout the compositor names by its XKB names ("de", ""), named through the registry.
    static InputSourceInfo layoutOf(const QString& layout, const QString& variant, int index);

protected:
    // The compositor's layouts in its order and the current one's index; none: it is out of reach. Not
    // a switch: a new keymap or the first answer is nobody's choice.
    void takeLayouts(std::optional<QList<InputSourceInfo>> sources, std::optional<int> current);
    // The compositor announced that the layout at `index` of its list is current.
    void takeSwitch(int index);
    // Asks the compositor to make the layout at `index` current on every keyboard; `done` runs on a
    // later turn with 0 once it did, else a status of the derived class's.
    virtual void switchLayout(int index, std::function<void(int status)> done) = 0;

private:
    std::optional<int> indexOf(const InputSourceInfo& source) const;

    std::optional<QList<InputSourceInfo>> sources_;
    std::optional<int> current_;
};
