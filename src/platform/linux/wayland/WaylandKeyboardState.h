#pragma once

#include <QByteArrayView>
#include <QObject>
#include <QStringList>
#include <cstdint>
#include <optional>

struct xkb_context;
struct xkb_keymap;
struct xkb_state;

// What a compositor tells a client's wl_keyboard of the keyboard: its keymap, compiled with
// libxkbcommon for the names of its layouts, and the modifiers' state, which carries the current
// layout (the group) and whether Caps Lock is locked. Most compositors send the modifiers only to the
// client with the keyboard focus; labwc sends them to every client. Until the first modifiers arrive
// the current layout is unknown: nothing guesses it.
class WaylandKeyboardState : public QObject {
    Q_OBJECT
public:
    explicit WaylandKeyboardState(QObject* parent = nullptr);
    ~WaylandKeyboardState() override;

    // A keymap in libxkbcommon's text format (XKB_KEYMAP_FORMAT_TEXT_V1), as the compositor sent it;
    // false when libxkbcommon cannot compile it, and the keymap before stays.
    bool takeKeymap(QByteArrayView text);
    // The masks of a wl_keyboard.modifiers event, for the keymap taken last.
    void takeModifiers(uint32_t depressed, uint32_t latched, uint32_t locked, uint32_t group);
    // The keyboard went away (the seat lost it, the compositor is gone): nothing is known.
    void forget();

    // The layouts' names in the keymap's order ("English (US)", "German"); none without a keymap.
    const std::optional<QStringList>& layoutNames() const { return layoutNames_; }
    // The index of the current layout in layoutNames(); none until the compositor told the modifiers.
    std::optional<int> currentLayout() const;
    bool isCapsLockOn() const;

Q_SIGNALS:
    // layoutNames() changed: a new keymap, or none.
    void layoutsChanged();
    // currentLayout() changed without a new keymap.
    void currentLayoutChanged();
    void capsLockChanged();

private:
    struct Masks {
        uint32_t depressed = 0, latched = 0, locked = 0, group = 0;
    };
    void applyMasks();

    xkb_context* context_;
    xkb_keymap* keymap_ = nullptr;
    xkb_state* state_ = nullptr;
    std::optional<QStringList> layoutNames_;
    // As last told: a keymap that comes after them is in the same state until the compositor says
    // otherwise (labwc sends modifiers only when they change).
    std::optional<Masks> masks_;
};
