/*
 * Paints surfaces as piles of translucent fills, from the bottom layer up, so the order of the
 * calls decides the final colour. Layers taken from the palette follow the theme, while the tints
 * are fixed numbers. The gradients run over the rect passed in, so they stretch with it.
 */
#include "settings_window/SettingsBackgrounds.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPalette>
#include <QRadialGradient>
#include <initializer_list>

namespace {

QColor withOpacity(QColor color, float opacity) {
    // Replaces the alpha instead of multiplying it; the colour is a copy, so the caller's stays
    // unchanged.
    color.setAlphaF(opacity);
    return color;
}

QColor rgb(float r, float g, float b, float opacity) {
    return QColor::fromRgbF(r, g, b, opacity);
}

// A top-to-bottom gradient through equally spaced stops.
QLinearGradient verticalGradient(const QRectF& rect, std::initializer_list<QColor> colors) {
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    const qsizetype last = qsizetype(colors.size()) - 1;
    qsizetype index = 0;
    // Three colours give last = 2 and land at 0, 0.5 and 1. A single colour goes to 0, which
    // avoids a division by zero.
    for (const QColor& color : colors)
        gradient.setColorAt(last > 0 ? qreal(index++) / qreal(last) : 0.0, color);
    return gradient;
}

} // namespace

namespace SettingsBackgrounds {

void paintWindowBackdrop(QPainter& painter, const QRectF& rect, const QPalette& palette) {
    painter.fillRect(rect, palette.color(QPalette::Window));
    const QColor control = palette.color(QPalette::Base);
    painter.fillRect(rect,
                     verticalGradient(rect, {withOpacity(control, 0.10f), rgb(0.69f, 0.84f, 0.93f, 0.14f),
                                             rgb(0.78f, 0.90f, 0.88f, 0.12f)}));
    // Centre and focal point are the same corner, so the glow is a plain ring gradient: strongest
    // up to 60 away, gone at 680.
    QRadialGradient glow(rect.bottomLeft(), 680, rect.bottomLeft(), 60);
    glow.setColorAt(0, rgb(0.28f, 0.67f, 0.91f, 0.10f));
    glow.setColorAt(1, Qt::transparent);
    painter.fillRect(rect, glow);
}

void paintSidebar(QPainter& painter, const QRectF& rect) {
    painter.save();
    painter.fillRect(rect, QColor::fromRgbF(0, 0, 0, 0.30f)); // the dark blur material
    painter.setCompositionMode(QPainter::CompositionMode_Overlay);
    painter.fillRect(rect, rgb(0.29f, 0.29f, 0.29f, 0.10f));
    // Back to normal blending before the remaining layers; left on Overlay, they would mix with
    // what lies beneath instead of covering it.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.fillRect(rect, QColor::fromRgbF(0, 0, 0, 0.52f));
    painter.fillRect(rect,
                     verticalGradient(rect, {rgb(0.29f, 0.29f, 0.29f, 0.08f), rgb(0.15f, 0.15f, 0.16f, 0.40f),
                                             rgb(0.14f, 0.14f, 0.14f, 0.42f)}));
    painter.restore();
}

void paintDetail(QPainter& painter, const QRectF& rect, const QPalette& palette) {
    const QColor control = palette.color(QPalette::Base);
    painter.fillRect(rect, control);
    // The first stop is the control colour over itself, so the tint emerges further down.
    painter.fillRect(rect,
                     verticalGradient(rect, {withOpacity(control, 0.12f), rgb(0.72f, 0.85f, 0.94f, 0.18f),
                                             rgb(0.82f, 0.92f, 0.89f, 0.14f)}));
}

} // namespace SettingsBackgrounds
