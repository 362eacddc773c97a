/*
 * Paints a card in three layers along one rounded path: white, blue tint, then the rim on top. The
 * painter's state is saved and restored, so antialiasing does not leak to the caller.
 */
#include "settings_window/StableGlassBackground.h"

#include <QPainter>
#include <QPainterPath>

StableGlassBackground::StableGlassBackground(double cornerRadius, double opacity)
    : cornerRadius_(cornerRadius), opacity_(opacity) {}

void StableGlassBackground::paint(QPainter& painter, const QRectF& rect) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The rim is stroked on the half-pixel so its one-pixel line stays sharp and inside the rect.
    const QRectF shapeRect = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(shapeRect, cornerRadius_, cornerRadius_);
    // The opacity must lie within 0 to 1, the alpha range fromRgbF() accepts.
    painter.fillPath(shape, QColor::fromRgbF(1, 1, 1, float(opacity_)));
    painter.fillPath(shape, QColor::fromRgbF(0.80f, 0.90f, 0.96f, 0.10f));
    QPen rim(QColor::fromRgbF(1, 1, 1, 0.26f), 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    rim.setMiterLimit(10);
    painter.strokePath(shape, rim);
    painter.restore();
}
