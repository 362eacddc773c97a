#pragma once

#include <QList>
#include <QWidget>

class QPainter;
class QRectF;

// The translucent card the panes put their rows on: content padded 24 horizontally, centred
// vertically in at least `height`, as wide as the pane allows.
class GlassCard : public QWidget {
    Q_OBJECT
public:
    // `content` may be null for an empty card.
    GlassCard(int height, QWidget* content, QWidget* parent = nullptr);
    // A card of `rows`, stacked with 18 between them.
    GlassCard(int height, const QList<QWidget*>& rows, QWidget* parent = nullptr);

    // The card's surface: a white rounded rectangle at `opacity`, a faint blue tint and a thin white rim.
    static void paintSurface(QPainter& painter, const QRectF& rect, double opacity);

protected:
    void paintEvent(QPaintEvent* event) override;
};
