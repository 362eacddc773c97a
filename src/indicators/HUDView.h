#pragma once

#include "indicators/HUDAppearance.h"
#include "indicators/HUDKind.h"

#include <QPainterPath>
#include <QWidget>

// The HUD's plate: a translucent rounded plate with the key cap on the left and a one-line label on
// the right. The drawing lives in `paint` so a preview can draw the same plate at any scale.
class HUDView : public QWidget {
    Q_OBJECT
public:
    explicit HUDView(QWidget* parent = nullptr);

    void setContent(const HUDKind& kind, const HUDAppearance& appearance);
    void setBackgroundOpacity(double opacity);
    const HUDKind& kind() const { return kind_; }
    const HUDAppearance& appearance() const { return appearance_; }

    static QSizeF plateSize(const HUDKind& kind, const HUDAppearance& appearance);
    static QPainterPath plateOutline(const QSizeF& size, double scale);
    // Draws the plate with its top-left corner at the painter's origin.
    static void paint(QPainter& painter, const HUDKind& kind, const HUDAppearance& appearance);
    // The whole pixels the plate is shown in: its size rounded up.
    static QSize windowSize(const HUDKind& kind, const HUDAppearance& appearance);
    // The plate on a transparent image of windowSize × devicePixelRatio (rounded) pixels, as a screen
    // of that ratio shows it.
    static QImage render(const HUDKind& kind, const HUDAppearance& appearance, double devicePixelRatio);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    HUDKind kind_ = HUDKind::capsLock(false);
    HUDAppearance appearance_;
};
