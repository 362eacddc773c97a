/*
 * Builds the font, colours, shadow and gradient that the windows share. The functions keep no
 * state between calls, so they can be called in whatever order a view needs.
 */
#include "windows/ViewStyle.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QLinearGradient>
#include <QPalette>

namespace ViewStyle {

QFont systemFont(qreal size, QFont::Weight weight) {
    QFont font;
    // Converts logical pixels to points, 72 points to 96 pixels: 15 becomes 11.25.
    font.setPointSizeF(size * 72.0 / 96.0);
    font.setWeight(weight);
    return font;
}

QColor secondaryTextColor(const QPalette& palette) {
    QColor color = palette.color(QPalette::WindowText);
    color.setAlphaF(0.55f);
    return color;
}

void setTextColor(QLabel& label, const QColor& color) {
    // Inside a button a label would otherwise inherit the button's text role.
    label.setForegroundRole(QPalette::WindowText);
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, color);
    label.setPalette(palette);
}

void castShadow(QWidget& widget, float opacity, qreal blurRadius, qreal offsetY) {
    // The widget takes ownership of the effect and deletes the one it had, so repeated calls
    // replace the shadow instead of stacking it.
    auto* shadow = new QGraphicsDropShadowEffect(&widget);
    shadow->setColor(QColor::fromRgbF(0, 0, 0, opacity));
    shadow->setBlurRadius(blurRadius);
    shadow->setOffset(0, offsetY);
    widget.setGraphicsEffect(shadow);
}

QLinearGradient softGradient(const QColor& accent, qreal top, qreal bottom) {
    QLinearGradient gradient(0, top, 0, bottom);
    // 122 is a percentage: the top colour has 1.22 times the accent's brightness.
    gradient.setColorAt(0, accent.lighter(122));
    gradient.setColorAt(1, accent);
    return gradient;
}

} // namespace ViewStyle
