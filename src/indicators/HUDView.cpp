/*
 * Draws the HUD's plate and derives its size. The static paint does all the drawing from a kind
 * and an appearance; paintEvent calls it with the stored pair, and render calls it on an image, so
 * both give the same picture. plateSize is the exact, possibly fractional size used for drawing,
 * while windowSize rounds it up for the surface that holds it. The setters only store values and
 * request a repaint, so resizing the widget is left to the caller.
 */
#include "indicators/HUDView.h"

#include "indicators/HUDFont.h"
#include "indicators/HUDGeometry.h"
#include "indicators/HUDKeyCap.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {
constexpr double minimumOpacity = 0.2;
constexpr double minimumLabelScale = 0.78;
constexpr double rimWidth = 1;

// Paints fill, gloss and rim in that order. Their alphas are all multiplied by opacity, so the
// layers fade together: at 0.5 the gloss starts at 0.15 instead of 0.3.
void paintBackground(QPainter& painter, const QPainterPath& outline, const QSizeF& size, double radius,
                     double opacity) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgbF(0.32f, 0.32f, 0.31f, float(opacity)));
    painter.drawPath(outline);

    QLinearGradient gloss(0, 0, 0, size.height());
    gloss.setColorAt(0, QColor::fromRgbF(1, 1, 1, float(0.3 * opacity)));
    gloss.setColorAt(0.5, QColor::fromRgbF(1, 1, 1, float(0.08 * opacity)));
    gloss.setColorAt(1, QColor::fromRgbF(0, 0, 0, float(0.22 * opacity)));
    painter.setBrush(gloss);
    painter.drawPath(outline);

    // A 1-point line just inside the edge.
    const double inset = rimWidth / 2;
    QPen rim(QColor::fromRgbF(1, 1, 1, float(0.26 * opacity)), rimWidth, Qt::SolidLine, Qt::FlatCap,
             Qt::MiterJoin);
    rim.setMiterLimit(10);
    painter.setPen(rim);
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on its path, so insetting by half its width puts the line's outer side on
    // the plate's edge. The radius shrinks by the same amount to keep the corners concentric.
    const QRectF rimRect = QRectF(QPointF(), size).adjusted(inset, inset, -inset, -inset);
    painter.drawRoundedRect(rimRect, radius - inset, radius - inset);
}

// One line at size f, shrunk down to 78 % to fit the column, then cut at the end.
void paintLabel(QPainter& painter, const QRectF& column, const QString& text,
                const HUDAppearance& appearance) {
    QFont font = hudFont(appearance.fontSize, QFont::DemiBold, *painter.device());
    // Measured with the real font, as the column's width is only an estimate. In a column of 168,
    // a label 200 wide is drawn at 168 / 200 = 0.84 of its size; one 240 wide would need 0.7, so
    // it stops at 0.78 and is elided.
    const double naturalWidth = QFontMetricsF(font, painter.device()).horizontalAdvance(text);
    if (naturalWidth > column.width())
        font = hudFont(appearance.fontSize * std::max(minimumLabelScale, column.width() / naturalWidth),
                       QFont::DemiBold, *painter.device());
    // Half a pixel of slack, so a label shrunk to exactly the column's width is not cut for rounding.
    const QString fitted =
        QFontMetricsF(font, painter.device()).elidedText(text, Qt::ElideRight, column.width() + 0.5);
    painter.setFont(font);
    painter.setPen(appearance.textColor);
    painter.drawText(column, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, fitted);
}
} // namespace

HUDView::HUDView(QWidget* parent) : QWidget(parent) {}

void HUDView::setContent(const HUDKind& kind, const HUDAppearance& appearance) {
    kind_ = kind;
    appearance_ = appearance;
    update();
}

void HUDView::setBackgroundOpacity(double opacity) {
    appearance_.backgroundOpacity = opacity;
    update();
}

QSizeF HUDView::plateSize(const HUDKind& kind, const HUDAppearance& appearance) {
    const double s = appearance.scale;
    return {HUDGeometry::hudWidth(kind, s, appearance.fontSize), HUDGeometry::height * s};
}

QPainterPath HUDView::plateOutline(const QSizeF& size, double scale) {
    const double radius = HUDGeometry::cornerRadius * scale;
    QPainterPath outline;
    outline.addRoundedRect(QRectF(QPointF(), size), radius, radius);
    return outline;
}

// At scale 1.1 the plate is 63.8 high and its window 64; rounding down would cut off the bottom
// edge.
QSize HUDView::windowSize(const HUDKind& kind, const HUDAppearance& appearance) {
    const QSizeF plate = plateSize(kind, appearance);
    return {int(std::ceil(plate.width())), int(std::ceil(plate.height()))};
}

QImage HUDView::render(const HUDKind& kind, const HUDAppearance& appearance, double devicePixelRatio) {
    const QSize size = windowSize(kind, appearance);
    QImage image(qRound(size.width() * devicePixelRatio), qRound(size.height() * devicePixelRatio),
                 QImage::Format_ARGB32_Premultiplied);
    // Set before the painter is created, so that paint works in logical units. At a ratio of 1.25,
    // a 118 × 58 window becomes 148 × 73 pixels.
    image.setDevicePixelRatio(devicePixelRatio);
    // A new QImage is uninitialised, and the corners outside the plate are never painted.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter, kind, appearance);
    return image;
}

void HUDView::paint(QPainter& painter, const HUDKind& kind, const HUDAppearance& appearance) {
    using namespace HUDGeometry;
    const double s = appearance.scale;
    const QSizeF size = plateSize(kind, appearance);
    const QPainterPath outline = plateOutline(size, s);
    // A preference below 0.2 is drawn as 0.2, so the plate never vanishes entirely.
    const double opacity = std::clamp(appearance.backgroundOpacity, minimumOpacity, 1.0);

    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // Every layer is drawn inside the outline, so the plate needs no further clip.
    paintBackground(painter, outline, size, cornerRadius * s, opacity);

    // The row: key cap centred in its slot, then the label column, both centred vertically.
    const HUDKeyCap keyCap(kind, s);
    // At s = 1 the slot starts at 18 and the 28 wide cap at 18 + (32 - 28) / 2 = 20. The label
    // column starts at 18 + 32 + 12 = 62; on a plate 118 wide it ends at 100, leaving the right
    // padding of 18.
    const double slotLeft = horizontalPadding * s;
    const QSizeF capSize = keyCap.size();
    keyCap.paint(painter,
                 {slotLeft + (keyCapSlot * s - capSize.width()) / 2, (size.height() - capSize.height()) / 2});

    const double columnLeft = slotLeft + (keyCapSlot + spacing) * s;
    paintLabel(painter, QRectF(columnLeft, 0, labelWidth(kind, s, appearance.fontSize), size.height()),
               labelText(kind), appearance);
    painter.restore();
}

void HUDView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, kind_, appearance_);
}
