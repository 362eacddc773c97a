#include "settings_window/AppIconView.h"

#include "settings_window/InstalledApplications.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>

AppIconView::AppIconView(const QString& appPath, QWidget* parent) : QWidget(parent) {
    const auto entry = InstalledApplications::read(appPath, QString());
    icon_ = InstalledApplications::icon(entry ? entry->iconName : QString());
    setFixedSize(38, 38);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor::fromRgbF(0, 0, 0, 0.14f));
    shadow->setBlurRadius(10);
    shadow->setOffset(0, 2);
    setGraphicsEffect(shadow);
}

void AppIconView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 9, 9);
    painter.setClipPath(clip);
    icon_.paint(&painter, rect());
}
