#pragma once

#include "platform/linux/compositor/CompositorKeyboardLayouts.h"

class WaylandKeyboardState;

// labwc's keyboard layouts, from the keymap and the modifiers it sends Tavrin's own wl_keyboard
// (labwc sends the modifiers, with the current layout, to every client from 0.8.2 on). labwc has no
// IPC and lets no program switch its layouts, so a selection of any layout but the current one
// answers statusCannotSelect, and says once why: restoring needs fcitx5 or IBus there. The current
// layout is unknown until labwc tells the first modifiers (any modifier key pressed or released).
class LabwcKeyboardLayouts : public CompositorKeyboardLayouts {
    Q_OBJECT
public:
    explicit LabwcKeyboardLayouts(const WaylandKeyboardState& keyboard, QObject* parent = nullptr);

protected:
    void switchLayout(int index, std::function<void(int status)> done) override;

private:
    void readLayouts();
    void readCurrentLayout();

    const WaylandKeyboardState& keyboard_;
    bool hasToldCannotSwitch_ = false;
};
