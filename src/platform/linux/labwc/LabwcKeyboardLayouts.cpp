/*
 * Turns what the Wayland keyboard state knows into the layout list and current layout that the
 * base class serves. Both signals of that state, and the constructor, lead to a fresh read of it,
 * so nothing is cached here but whether the user was told of the limit. Requests to switch end in
 * an answer and never reach the compositor.
 */
#include "platform/linux/labwc/LabwcKeyboardLayouts.h"

#include "platform/FailureOutput.h"
#include "platform/linux/wayland/WaylandKeyboardState.h"

LabwcKeyboardLayouts::LabwcKeyboardLayouts(const WaylandKeyboardState& keyboard, QObject* parent)
    : CompositorKeyboardLayouts(parent), keyboard_(keyboard) {
    connect(&keyboard_, &WaylandKeyboardState::layoutsChanged, this, &LabwcKeyboardLayouts::readLayouts);
    connect(&keyboard_, &WaylandKeyboardState::currentLayoutChanged, this,
            &LabwcKeyboardLayouts::readCurrentLayout);
    // The state may have received its keymap before these connections were made, so it is read
    // once without waiting for a signal.
    readLayouts();
}

void LabwcKeyboardLayouts::readLayouts() {
    const std::optional<QStringList>& names = keyboard_.layoutNames();
    if (!names) {
        takeLayouts(std::nullopt, std::nullopt);
        return;
    }
    QList<InputSourceInfo> sources;
    for (int index = 0; index < names->size(); ++index)
        sources.append(layoutNamed(names->at(index), index));
    takeLayouts(sources, keyboard_.currentLayout());
}

void LabwcKeyboardLayouts::readCurrentLayout() {
    const std::optional<int> current = keyboard_.currentLayout();
    if (!current)
        return;
    // The first modifiers tell where the keyboard was all along: nobody's switch.
    if (!hasAnswered())
        takeLayouts(enabledSources(), current);
    else
        takeSwitch(*current);
}

void LabwcKeyboardLayouts::switchLayout(int index, std::function<void(int status)> done) {
    // While the current layout is unknown this comparison is false for every index, so even a
    // request for layout 0 is refused then.
    if (keyboard_.currentLayout() == index) {
        later([done = std::move(done)] { done(0); });
        return;
    }
    // The exchange returns the old flag: false at the first refusal, which prints, and true from
    // then on.
    if (!std::exchange(hasToldCannotSwitch_, true))
        printFailure(QStringLiteral("Tavrin: labwc lets no program switch its keyboard layouts, so Tavrin "
                                    "shows and remembers them but cannot restore them; restoring needs "
                                    "fcitx5 or IBus"));
    later([done = std::move(done)] { done(statusCannotSelect); });
}
