#pragma once

#include <QLoggingCategory>

// Tavrin's log categories, one per subsystem that logs; QT_LOGGING_RULES filters them by name
// (e.g. "tavrin.policy.debug=false").
Q_DECLARE_LOGGING_CATEGORY(tavrinPolicy) // tavrin.policy: what is remembered and restored per application
Q_DECLARE_LOGGING_CATEGORY(tavrinKde)    // tavrin.kde: the KWin script's calls that were refused
Q_DECLARE_LOGGING_CATEGORY(tavrinGnome)  // tavrin.gnome: what Tavrin's Shell extension sent or failed to
Q_DECLARE_LOGGING_CATEGORY(tavrinHud)    // tavrin.hud: the HUD's overlay frames, at what scale
Q_DECLARE_LOGGING_CATEGORY(tavrinNiri)   // tavrin.niri: what niri's IPC sent that Tavrin could not take

// Tavrin logs its debug messages too, unless QT_LOGGING_RULES or a rules file says otherwise (some
// distributions turn debug output off for every program in their qtlogging.ini).

void enableTavrinDebugLogging();
