#include "settings_window/GlassCard.h"

#include "settings_window/StableGlassBackground.h"

#include <QPainter>
#include <QVBoxLayout>

GlassCard::GlassCard(int height, QWidget* content, QWidget* parent) : QWidget(parent) {
    setMinimumHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 0, 24, 0);
    if (content)
        layout->addWidget(content, 0, Qt::AlignVCenter);
}

void GlassCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    StableGlassBackground(24, 0.32).paint(painter, QRectF(rect()));
}
