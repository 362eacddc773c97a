#pragma once

#include <QWidget>

// The translucent card the panes put their rows on: content padded 24 horizontally, centred
// vertically in at least `height`, as wide as the pane allows.
class GlassCard : public QWidget {
    Q_OBJECT
public:
    // `content` may be null for an empty card.
    GlassCard(int height, QWidget* content, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
