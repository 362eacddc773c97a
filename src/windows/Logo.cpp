/*
 * Renders the bundled SVG logo as an icon or as a pixmap for a given pixel ratio, with the
 * application's icon as the pixmap's fallback.
 */
#include "windows/Logo.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

namespace {
const QString artworkPath = QStringLiteral(":/icons/SidebarKeyboardLogo.svg");
}

namespace Logo {

QIcon icon() {
    return QIcon(artworkPath);
}

QPixmap pixmap(int size, qreal devicePixelRatio) {
    // Device pixels: 72 at a ratio of 1.25 gives 90. The minimum of 1 avoids a null pixmap, which
    // cannot be painted on.
    const int pixels = qMax(1, qRound(size * devicePixelRatio));
    QSvgRenderer renderer(artworkPath);
    if (!renderer.isValid()) {
        QPixmap fallback = QGuiApplication::windowIcon().pixmap(QSize(size, size), devicePixelRatio);
        return fallback;
    }
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    renderer.render(&painter, QRectF(0, 0, pixels, pixels));
    painter.end();
    // Set only after painting; earlier, the painter would use logical coordinates and the
    // rectangle in device pixels would overshoot the pixmap.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

} // namespace Logo
