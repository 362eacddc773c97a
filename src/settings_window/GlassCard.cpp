/*
 * Paints a translucent rounded card and lays out its content inside. The two constructors share
 * one path: a list of rows is first stacked into a single widget, which then serves as the
 * content. The surface drawing is static, so other widgets can paint the same look with their own
 * painter.
 */
#include "settings_window/GlassCard.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
constexpr double cornerRadius = 24;

QWidget* makeRowStack(const QList<QWidget*>& rows) {
    auto* stack = new QWidget;
    auto* layout = new QVBoxLayout(stack);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(18);
    for (QWidget* row : rows)
        layout->addWidget(row);
    return stack;
}
} // namespace

GlassCard::GlassCard(int height, QWidget* content, QWidget* parent) : QWidget(parent) {
    setMinimumHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 0, 24, 0);
    // With only a vertical alignment given, the content still spans the full width between the
    // margins.
    if (content)
        layout->addWidget(content, 0, Qt::AlignVCenter);
}

GlassCard::GlassCard(int height, const QList<QWidget*>& rows, QWidget* parent)
    : GlassCard(height, makeRowStack(rows), parent) {}

void GlassCard::paintSurface(QPainter& painter, const QRectF& rect, double opacity) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The rim is stroked on the half-pixel so its one-pixel line stays sharp and inside the rect.
    const QRectF shapeRect = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(shapeRect, cornerRadius, cornerRadius);
    // Both fills blend over what lies beneath. At opacity 0.32, the white and then the 0.10 tint
    // leave 0.68 × 0.90 = 0.612 of the backdrop showing.
    painter.fillPath(shape, QColor::fromRgbF(1, 1, 1, float(opacity)));
    painter.fillPath(shape, QColor::fromRgbF(0.80f, 0.90f, 0.96f, 0.10f));
    QPen rim(QColor::fromRgbF(1, 1, 1, 0.26f), 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    rim.setMiterLimit(10);
    painter.strokePath(shape, rim);
    painter.restore();
}

void GlassCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintSurface(painter, QRectF(rect()), 0.32);
}
