#pragma once

#include <QString>

// The short name an input source is kept under everywhere: lists, policy values, rules, the tracker's
// file, the log. The same words in every language, so what was saved still matches after a change of
// language.
QString displayName(const QString& rawLocalizedName);

// `name` (a displayName) as the user reads it: the names displayName makes up are translated with
// Tavrin's texts, layout names with xkeyboard-config's (X11 names layouts in English), every other
// source's own name is shown as it is.
QString shownInputMethodName(const QString& name);
