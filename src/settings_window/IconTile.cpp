/*
 * Paints a rounded square with a gradient and a white glyph centred on it. Mouse events pass
 * through to the widget underneath, so the tile does not intercept clicks.
 */
#include "settings_window/IconTile.h"

#include "windows/SymbolIcons.h"
#include "windows/ViewStyle.h"

#include <QPainter>
#include <QPainterPath>

IconTile::IconTile(QString symbol, QColor color, QWidget* parent)
    : QWidget(parent), symbol_(std::move(symbol)), color_(color) {
    setFixedSize(26, 26);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IconTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF tile = QRectF(rect());
    QPainterPath shape;
    shape.addRoundedRect(tile, 7, 7);
    painter.fillPath(shape, ViewStyle::softGradient(color_, tile.top(), tile.bottom()));

    constexpr int glyphSize = 16; // a 14-point symbol's box
    const QPixmap glyph = SymbolIcons::glyph(symbol_, glyphSize, Qt::white, devicePixelRatioF());
    // Half of the space left over goes on each side of the glyph: (26 - 16) / 2 = 5.
    painter.drawPixmap(QPointF((width() - glyphSize) / 2.0, (height() - glyphSize) / 2.0), glyph);
}
