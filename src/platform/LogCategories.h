#pragma once

#include <QLoggingCategory>

// Tavrin's log categories, one per subsystem that logs; QT_LOGGING_RULES filters them by name
// (e.g. "tavrin.policy.debug=false").
Q_DECLARE_LOGGING_CATEGORY(tavrinPolicy) // tavrin.policy: what is remembered and restored per app
Q_DECLARE_LOGGING_CATEGORY(tavrinKde)    // tavrin.kde: the KWin script's calls that were refused
Q_DECLARE_LOGGING_CATEGORY(tavrinGnome)  // tavrin.gnome: what Tavrin's Shell extension sent or failed to
Q_DECLARE_LOGGING_CATEGORY(tavrinHud)    // tavrin.hud: the HUD's overlay frames, at what scale
// tavrin.wayland.keyboard: what the compositor sent Tavrin's own wl_keyboard that it could not read
Q_DECLARE_LOGGING_CATEGORY(tavrinWaylandKeyboard)
Q_DECLARE_LOGGING_CATEGORY(tavrinSway) // tavrin.sway: what sway's IPC sent that Tavrin could not read
// tavrin.hyprland: what Hyprland's IPC sent that was ignored, and its losing the IPC
Q_DECLARE_LOGGING_CATEGORY(tavrinHyprland)
Q_DECLARE_LOGGING_CATEGORY(tavrinNiri) // tavrin.niri: what niri's IPC sent that Tavrin could not take

// Tavrin logs its debug messages too, unless QT_LOGGING_RULES or a rules file says otherwise (some
// distributions turn debug output off for every program in their qtlogging.ini).

void enableTavrinDebugLogging();

// The name a category's messages are filed under in the journal (TAVRIN_CATEGORY) and on standard
// error: the policy's is "InputSource", the input-source log of the whole application; every other
// category, Qt's own too, goes by its Qt name.
QByteArray loggedCategoryName(const char* category);
