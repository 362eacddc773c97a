/*
 * Paints a rounded white tile with the logo in its middle. The shadow is a graphics effect on the
 * widget, so it follows the painted shape and needs no drawing in paintEvent().
 */
#include "settings_window/SidebarLogoTile.h"

#include "windows/Logo.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>

SidebarLogoTile::SidebarLogoTile(QWidget* parent) : QWidget(parent) {
    setFixedSize(66, 66);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor::fromRgbF(0, 0, 0, 0.18f));
    shadow->setBlurRadius(28); // Qt's radius spans the whole blur; a 14-point shadow radius is half of it
    shadow->setOffset(0, 8);
    // The widget takes ownership of the effect.
    setGraphicsEffect(shadow);
}

void SidebarLogoTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(rect()), 16, 16);
    painter.fillPath(tile, Qt::white);
    constexpr int logoSize = 48;
    // Centred: (66 - 48) / 2 leaves 9 on each side. The device pixel ratio is passed along so the
    // logo can match the screen's scale.
    painter.drawPixmap(QPointF((width() - logoSize) / 2.0, (height() - logoSize) / 2.0),
                       Logo::pixmap(logoSize, devicePixelRatioF()));
}
