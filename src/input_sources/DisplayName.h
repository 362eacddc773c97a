#pragma once

#include <QString>

// The short name an input source is kept under everywhere: lists, policy values, rules, the tracker's
// file, the log. The same words in every language, so what was saved still matches after a change of
// language.
QString displayName(const QString& rawLocalizedName);

// `name` (a displayName) as the user reads it: the names displayName makes up are translated, the
// sources' own names are shown as they are.
QString shownInputMethodName(const QString& name);
