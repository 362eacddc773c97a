/*
 * Resolves an icon name to an icon once, at construction, and paints it clipped to a rounded
 * square.
 */
#include "settings_window/AppIconView.h"

#include "windows/SymbolIcons.h"
#include "windows/ViewStyle.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>

AppIconView::AppIconView(const QString& iconName, QWidget* parent)
    : QWidget(parent), icon_(iconNamed(iconName)) {
    setFixedSize(38, 38);
    ViewStyle::castShadow(*this, 0.14f, 10, 2);
}

QIcon AppIconView::iconNamed(const QString& iconName) {
    const QIcon generic = SymbolIcons::icon(QStringLiteral("app.badge"), QColor(0x8e, 0x8e, 0x93));
    if (iconName.isEmpty())
        return generic;
    if (QDir::isAbsolutePath(iconName)) {
        // A QIcon made from a missing or unreadable file is not null by itself, so the file's
        // existence and an actual pixmap are both checked before it is preferred to the generic
        // icon.
        const QIcon fromFile(iconName);
        return QFileInfo::exists(iconName) && !fromFile.pixmap(38).isNull() ? fromFile : generic;
    }
    return QIcon::fromTheme(iconName, generic);
}

void AppIconView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 9, 9);
    painter.setClipPath(clip);
    icon_.paint(&painter, rect());
}
