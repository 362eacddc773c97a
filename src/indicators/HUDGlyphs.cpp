#include "indicators/HUDGlyphs.h"

namespace {
// A point given as fractions of the rectangle's width and height, from its top-left corner.
QPointF at(const QRectF& rect, double x, double y) {
    return {rect.left() + x * rect.width(), rect.top() + y * rect.height()};
}
} // namespace

QPainterPath ShiftKeyGlyph::path(const QRectF& rect) {
    QPainterPath path(at(rect, 0.5, 0.08));
    path.lineTo(at(rect, 0.88, 0.46));
    path.lineTo(at(rect, 0.68, 0.46));
    path.lineTo(at(rect, 0.68, 0.76));
    path.lineTo(at(rect, 0.32, 0.76));
    path.lineTo(at(rect, 0.32, 0.46));
    path.lineTo(at(rect, 0.12, 0.46));
    path.closeSubpath();
    path.moveTo(at(rect, 0.3, 0.92));
    path.lineTo(at(rect, 0.7, 0.92));
    return path;
}

QPainterPath SlashGlyph::path(const QRectF& rect) {
    QPainterPath path(at(rect, 0.88, 0.1));
    path.lineTo(at(rect, 0.12, 0.9));
    return path;
}
