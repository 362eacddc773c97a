/*
 * Draws the key cap in layers: a light rounded square, then either the input method's short text
 * or the Caps Lock arrow, with the slash on top while the lock is off. The constants are unscaled
 * lengths, multiplied by the scale where they are used.
 */
#include "indicators/HUDKeyCap.h"

#include "indicators/HUDFont.h"
#include "indicators/HUDGeometry.h"
#include "indicators/HUDGlyphs.h"

#include <QPainter>
#include <QPen>

namespace {
constexpr double cornerRadius = 4;
constexpr double fontSize = 21;
constexpr double arrowBox = 18;
constexpr double arrowLineWidth = 2.6;
constexpr double slashBox = 22;
constexpr double slashLineWidth = 2.8;
constexpr double miterLimit = 10;

const QColor& keyTopColor() {
    static const QColor color = QColor::fromRgbF(1, 1, 1, 0.94);
    return color;
}

const QColor& markColor() {
    static const QColor color = QColor::fromRgbF(0.55f, 0.55f, 0.55f);
    return color;
}

// Sharing one centre keeps the marks concentric: at scale 1 the arrow's box leaves (28 - 18) / 2 =
// 5 on each side of the key, the slash's box 3.
QRectF centredSquare(const QPointF& centre, double side) {
    return {centre.x() - side / 2, centre.y() - side / 2, side, side};
}

QPen markPen(double width, Qt::PenJoinStyle join) {
    QPen pen(markColor(), width, Qt::SolidLine, Qt::RoundCap, join);
    pen.setMiterLimit(miterLimit);
    return pen;
}
} // namespace

void HUDKeyCap::paint(QPainter& painter, const QPointF& topLeft) const {
    const double k = scale_;
    const QRectF box(topLeft, size());
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(keyTopColor());
    painter.drawRoundedRect(box, cornerRadius * k, cornerRadius * k);

    if (const auto* method = std::get_if<HUDKind::InputMethod>(&kind_.value)) {
        painter.setPen(markColor());
        painter.setFont(hudFont(fontSize * k, QFont::Medium, *painter.device()));
        painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, HUDGeometry::keyCapText(method->name));
    } else {
        // The key's brush is still set; without this the closed arrow would be filled, not just
        // outlined.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(markPen(arrowLineWidth * k, Qt::RoundJoin));
        painter.drawPath(ShiftKeyGlyph::path(centredSquare(box.center(), arrowBox * k)));
        // std::get can't throw here, because the failed get_if above leaves CapsLock as the held
        // alternative.
        if (!std::get<HUDKind::CapsLock>(kind_.value).isOn) {
            painter.setPen(markPen(slashLineWidth * k, Qt::MiterJoin));
            painter.drawPath(SlashGlyph::path(centredSquare(box.center(), slashBox * k)));
        }
    }
    painter.restore();
}
