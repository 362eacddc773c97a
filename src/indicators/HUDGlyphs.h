#pragma once

#include <QPainterPath>
#include <QRectF>

// The key cap's two vector shapes. Each fills whatever rectangle it is given.

// An upward arrow with a bar under it: the Caps Lock key.
namespace ShiftKeyGlyph {
QPainterPath path(const QRectF& rect);
}

// One diagonal from upper right to lower left, drawn over the arrow while Caps Lock is off.
namespace SlashGlyph {
QPainterPath path(const QRectF& rect);
}
