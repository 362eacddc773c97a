#pragma once

#include <QColor>
#include <QFont>
#include <QLinearGradient>

class QLabel;
class QPalette;
class QWidget;

// The few typographic and colour rules the windows share. Sizes are in logical pixels, as the layouts
// are; at the standard 96 dpi a size of 15 gives 15-pixel text.
namespace ViewStyle {

// The platform's named colours the panes use for icons and states.
inline const QColor systemGreen = QColor(0x34, 0xc7, 0x59);
inline const QColor systemOrange = QColor(0xff, 0x95, 0x00);
inline const QColor systemPink = QColor(0xff, 0x2d, 0x55);
inline const QColor systemRed = QColor(0xff, 0x3b, 0x30);
inline const QColor systemPurple = QColor(0xaf, 0x52, 0xde);

QFont systemFont(qreal size, QFont::Weight weight = QFont::Normal);
// Secondary text: the window text colour at reduced opacity, so it follows light and dark palettes.
QColor secondaryTextColor(const QPalette& palette);
void setTextColor(QLabel& label, const QColor& color);
// A soft black shadow below `widget`, at `opacity`, blurred over `blurRadius` (Qt's radius spans the
// whole blur, twice the usual shadow radius).
void castShadow(QWidget& widget, float opacity, qreal blurRadius, qreal offsetY);
// The symbol tiles' fill: the accent, slightly lighter at the top.
QLinearGradient softGradient(const QColor& accent, qreal top, qreal bottom);

} // namespace ViewStyle
