#pragma once

#include <QString>

// The short name an input source is shown under everywhere: lists, policy values, the menu, the HUD.
QString displayName(const QString& rawLocalizedName);
