#pragma once

class QPainter;
class QRectF;

// The translucent card surface: a white rounded rectangle at `opacity`, a faint blue tint and a thin
// white rim.
class StableGlassBackground {
public:
    StableGlassBackground(double cornerRadius, double opacity);

    void paint(QPainter& painter, const QRectF& rect) const;

private:
    double cornerRadius_;
    double opacity_;
};
