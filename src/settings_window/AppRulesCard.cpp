/*
 * Provides an unpadded container whose layout others fill, and paints a glass surface with a
 * corner argument of 24 over its full area.
 */
#include "settings_window/AppRulesCard.h"

#include "settings_window/StableGlassBackground.h"

#include <QPainter>
#include <QVBoxLayout>

AppRulesCard::AppRulesCard(QWidget* parent) : QWidget(parent), layout_(new QVBoxLayout(this)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
}

void AppRulesCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    StableGlassBackground(24, 0.30).paint(painter, QRectF(rect()));
}
