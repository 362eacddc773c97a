#pragma once

#include <QString>

// `name` in the language the user reads, through xkeyboard-config's own translations (the gettext
// domain xkb-data installs), as GNOME names layouts: "German" is "Deutsch" under a German locale. X11's
// groups and the tiling compositors name layouts in English; a name that is no layout of that domain,
// or one a desktop has already translated, comes back unchanged. Follows LANGUAGE and LC_MESSAGES as
// set for the process (QCoreApplication sets the locale from the environment).
QString layoutNameInUserLanguage(const QString& name);
