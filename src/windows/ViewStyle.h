#pragma once

#include <QColor>
#include <QFont>
#include <QLinearGradient>

class QLabel;
class QPalette;

// The few typographic and colour rules the windows share. Sizes are in logical pixels, as the layouts
// are; at the standard 96 dpi a size of 15 gives 15-pixel text.
namespace ViewStyle {

QFont systemFont(qreal size, QFont::Weight weight = QFont::Normal);
// Secondary text: the window text colour at reduced opacity, so it follows light and dark palettes.
QColor secondaryTextColor(const QPalette& palette);
void setTextColor(QLabel& label, const QColor& color);
// The symbol tiles' fill: the accent, slightly lighter at the top.
QLinearGradient softGradient(const QColor& accent, qreal top, qreal bottom);

} // namespace ViewStyle
