#pragma once

#include "indicators/HUDKind.h"

#include <QPointF>
#include <QSizeF>

class QPainter;

// The small light key at the left of the HUD: the input method's short text, or the Caps Lock arrow,
// crossed out while Caps Lock is off. Every length is multiplied by the scale k.
class HUDKeyCap {
public:
    static constexpr double side = 28;

    HUDKeyCap(const HUDKind& kind, double scale) : kind_(kind), scale_(scale) {}

    QSizeF size() const { return {side * scale_, side * scale_}; }
    void paint(QPainter& painter, const QPointF& topLeft) const;

private:
    HUDKind kind_;
    double scale_;
};
