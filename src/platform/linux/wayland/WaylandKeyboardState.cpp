/*
 * Turns keymap text and modifier masks into an xkb_state, from which the current layout and Caps
 * Lock are read on demand. Keymap and masks may arrive in either order; whichever comes second
 * completes the picture through applyMasks(). Each change compares the answers before and after,
 * and signals go out once the members are consistent.
 */
#include "platform/linux/wayland/WaylandKeyboardState.h"

#include <xkbcommon/xkbcommon.h>

// The flag keeps XKB_DEFAULT_* environment variables from affecting the context. If creation
// fails, takeKeymap() returns false.
WaylandKeyboardState::WaylandKeyboardState(QObject* parent)
    : QObject(parent), context_(xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES)) {}

WaylandKeyboardState::~WaylandKeyboardState() {
    xkb_state_unref(state_);
    xkb_keymap_unref(keymap_);
    xkb_context_unref(context_);
}

bool WaylandKeyboardState::takeKeymap(QByteArrayView text) {
    // The compositor's text ends with a NUL, which is no part of the keymap.
    const qsizetype end = text.indexOf('\0');
    if (end >= 0)
        text = text.first(end);
    xkb_keymap* keymap =
        context_ ? xkb_keymap_new_from_buffer(context_, text.data(), size_t(text.size()),
                                              XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS)
                 : nullptr;
    if (!keymap)
        return false;
    // Both new objects are made before the old ones are dropped, so a failure leaves the previous
    // keymap in use.
    xkb_state* state = xkb_state_new(keymap);
    if (!state) {
        xkb_keymap_unref(keymap);
        return false;
    }
    // Has to be read here, while the old state still exists.
    const bool wasCapsLockOn = isCapsLockOn();
    xkb_state_unref(state_);
    xkb_keymap_unref(keymap_);
    keymap_ = keymap;
    state_ = state;
    QStringList names;
    for (xkb_layout_index_t index = 0; index < xkb_keymap_num_layouts(keymap_); ++index) {
        const char* name = xkb_keymap_layout_get_name(keymap_, index);
        // An unnamed layout keeps an empty entry, so that currentLayout() still indexes the right
        // name.
        names.append(name ? QString::fromUtf8(name) : QString());
    }
    layoutNames_ = names;
    // A fresh xkb_state has no modifiers set; the remembered masks restore them before the
    // signals.
    applyMasks();
    Q_EMIT layoutsChanged();
    if (isCapsLockOn() != wasCapsLockOn)
        Q_EMIT capsLockChanged();
    return true;
}

void WaylandKeyboardState::takeModifiers(uint32_t depressed, uint32_t latched, uint32_t locked,
                                         uint32_t group) {
    const std::optional<int> wasCurrent = currentLayout();
    const bool wasCapsLockOn = isCapsLockOn();
    masks_ = Masks{depressed, latched, locked, group};
    applyMasks();
    if (currentLayout() != wasCurrent)
        Q_EMIT currentLayoutChanged();
    if (isCapsLockOn() != wasCapsLockOn)
        Q_EMIT capsLockChanged();
}

void WaylandKeyboardState::forget() {
    const bool wasCapsLockOn = isCapsLockOn();
    const bool hadLayouts = layoutNames_.has_value();
    // Members are cleared before the signals, so a slot that asks already sees nothing known.
    xkb_state_unref(std::exchange(state_, nullptr));
    xkb_keymap_unref(std::exchange(keymap_, nullptr));
    layoutNames_.reset();
    masks_.reset();
    if (hadLayouts)
        Q_EMIT layoutsChanged();
    if (wasCapsLockOn)
        Q_EMIT capsLockChanged();
}

std::optional<int> WaylandKeyboardState::currentLayout() const {
    if (!state_ || !masks_)
        return std::nullopt;
    // libxkbcommon brings a group outside the keymap's layouts back into them, as the compositor does.
    return int(xkb_state_serialize_layout(state_, XKB_STATE_LAYOUT_EFFECTIVE));
}

bool WaylandKeyboardState::isCapsLockOn() const {
    // The call returns -1 when the keymap lacks the modifier, hence the comparison with 0. Only
    // the locked mask counts, not a key held down.
    return state_ && masks_ &&
           xkb_state_mod_name_is_active(state_, XKB_MOD_NAME_CAPS, XKB_STATE_MODS_LOCKED) > 0;
}

void WaylandKeyboardState::applyMasks() {
    // The compositor sends one group, passed as the locked layout with depressed and latched at 0:
    // with two layouts, group 1 makes currentLayout() 1.
    if (state_ && masks_)
        xkb_state_update_mask(state_, masks_->depressed, masks_->latched, masks_->locked, 0, 0,
                              masks_->group);
}
