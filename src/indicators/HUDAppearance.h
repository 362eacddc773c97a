#pragma once

#include "settings/HUDPreferences.h"

#include <QColor>

// The effective HUD preferences one HUD is drawn with, read once per show.
struct HUDAppearance {
    double scale = HUDPreferences::defaultScale; // s
    double fontSize = 24;                        // f, already multiplied by s
    QColor textColor = Qt::white;
    double backgroundOpacity = HUDPreferences::defaultBackgroundOpacity;

    static HUDAppearance read(const HUDPreferences& preferences);
    bool operator==(const HUDAppearance&) const = default;
};
