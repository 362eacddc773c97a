#pragma once

#include <QFont>

class QPaintDevice;

// The HUD's font at `pixelSize` logical pixels on `device`. Noto Sans CJK SC comes first so Chinese is
// never drawn with Japanese glyph shapes (it covers Latin too); the system font stands in without it.
QFont hudFont(double pixelSize, QFont::Weight weight, const QPaintDevice& device);
