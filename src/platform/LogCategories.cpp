/*
 * Defines the categories, turns on their debug output with one wildcard rule and maps Qt category
 * names to logged ones.
 */
#include "platform/LogCategories.h"

// Each name needs the "tavrin." prefix, or the wildcard rule below misses it.
Q_LOGGING_CATEGORY(tavrinPolicy, "tavrin.policy")
Q_LOGGING_CATEGORY(tavrinKde, "tavrin.kde")
Q_LOGGING_CATEGORY(tavrinGnome, "tavrin.gnome")
Q_LOGGING_CATEGORY(tavrinHud, "tavrin.hud")
Q_LOGGING_CATEGORY(tavrinWaylandKeyboard, "tavrin.wayland.keyboard")
Q_LOGGING_CATEGORY(tavrinSway, "tavrin.sway")
Q_LOGGING_CATEGORY(tavrinHyprland, "tavrin.hyprland")
Q_LOGGING_CATEGORY(tavrinNiri, "tavrin.niri")

void enableTavrinDebugLogging() {
    // Set rules rank below QT_LOGGING_CONF and QT_LOGGING_RULES, above the qtlogging.ini files.
    QLoggingCategory::setFilterRules(QStringLiteral("tavrin.*.debug=true"));
}

QByteArray loggedCategoryName(const char* category) {
    // Compares text, not pointers; qstrcmp accepts null, so a null category falls through and
    // yields an empty name.
    if (qstrcmp(category, tavrinPolicy().categoryName()) == 0)
        return QByteArrayLiteral("InputSource");
    return QByteArray(category);
}
