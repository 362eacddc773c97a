#pragma once

#include "platform/TextInputSources.h"

#include <xcb/xcb.h>

class X11Connection;

// The keyboard layouts of the X keymap: one input source per XKB group, selected by locking the group.
// Group changes arrive as XKB state notifications; a new keymap (setxkbmap, another keyboard) rebuilds
// the list. Usable on its own and as the fallback of the input-method frameworks.
class XkbInputSources : public TextInputSources {
    Q_OBJECT
public:
    explicit XkbInputSources(X11Connection* x11, QObject* parent = nullptr);

    std::optional<InputSourceInfo> currentSource() override;
    std::optional<QList<InputSourceInfo>> enabledSources() override;
    // 0 on success, the X error code when the server refuses, -1 when the source's group is gone. The
    // X server answers at once; only the answer is told on a later turn.
    void select(const InputSourceInfo& source, std::function<void(int status)> done) override;
    bool announcesEverySwitch() const override { return hasXkb_; }

private:
    void handleEvent(const xcb_generic_event_t* event);
    void scheduleKeymapRefresh();
    void refreshKeymap();
    std::optional<int> currentGroup() const;
    std::optional<InputSourceInfo> sourceForGroup(std::optional<int> group) const;
    std::optional<int> groupOf(const InputSourceInfo& source) const;
    int lockGroupOf(const InputSourceInfo& source);

    X11Connection* x11_;
    xcb_atom_t rulesNamesAtom_ = XCB_ATOM_NONE;
    bool hasXkb_ = false;
    QList<InputSourceInfo> sources_;
    std::optional<int> lastGroup_;
    bool keymapRefreshPending_ = false;
};
