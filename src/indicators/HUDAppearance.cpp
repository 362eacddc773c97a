/*
 * Copies the effective preferences into one value, in the struct's member order.
 */
#include "indicators/HUDAppearance.h"

HUDAppearance HUDAppearance::read(const HUDPreferences& preferences) {
    return {preferences.scale(), preferences.fontSize(), HUDTextColors::color(preferences.textColor()),
            preferences.backgroundOpacity()};
}
