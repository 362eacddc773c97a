#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

// The interface names its pictures by macOS symbol names ("keyboard.fill", "gearshape", ...). Each maps
// to a freedesktop icon of similar meaning and to a glyph bundled with Tavrin.
namespace SymbolIcons {

// The icon theme's icon when the theme has one, else the bundled glyph drawn in `fallbackColor`.
QIcon icon(const QString& symbol, const QColor& fallbackColor = Qt::white);
// The bundled glyph alone in one colour, for symbol tiles and headings, which keep Tavrin's own
// drawing style whatever the icon theme. An unknown symbol gives a transparent pixmap.
QPixmap glyph(const QString& symbol, int size, const QColor& color, qreal devicePixelRatio);
QString themeName(const QString& symbol); // empty for an unknown symbol
QStringList symbols();

} // namespace SymbolIcons
