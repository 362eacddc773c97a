/*
 * Draws a checkable button as a sliding switch. The base class handles clicks and the checked
 * state, and painting derives everything from that state, the palette and the widget's size.
 */
#include "settings_window/ToggleSwitch.h"

#include <QPainter>
#include <QPainterPath>

ToggleSwitch::ToggleSwitch(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
    // Focus comes by Tab alone; a click does not take it.
    setFocusPolicy(Qt::TabFocus);
}

void ToggleSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    // Half the height as the radius turns the ends into semicircles.
    const qreal radius = track.height() / 2;
    QColor trackColor = isChecked() ? palette().color(QPalette::Highlight) : QColor(0, 0, 0, 40);
    if (!isEnabled())
        trackColor.setAlphaF(trackColor.alphaF() * 0.5f);
    QPainterPath trackPath;
    trackPath.addRoundedRect(track, radius, radius);
    painter.fillPath(trackPath, trackColor);
    // The ring appears only once the window has seen keyboard navigation.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        painter.setPen(QPen(palette().color(QPalette::Highlight).lighter(130), 1.5));
        // No brush is set yet, so this draws just the outline.
        painter.drawPath(trackPath);
    }

    const qreal inset = 2;
    // At a height of 24 the track is 22 and the knob 18, leaving 2 around it at either end.
    const qreal knobSize = track.height() - 2 * inset;
    const qreal knobX = isChecked() ? track.right() - inset - knobSize : track.left() + inset;
    const QRectF knob(knobX, track.top() + inset, knobSize, knobSize);
    painter.setPen(QPen(QColor(0, 0, 0, 30), 0.5));
    painter.setBrush(Qt::white);
    painter.drawEllipse(knob);
}
