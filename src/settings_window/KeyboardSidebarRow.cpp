/*
 * Draws a sidebar entry as a button made of child widgets, with the selection and focus marks
 * painted behind them. The selection is a flag of its own, separate from the button's checked
 * state, and a click does not change it; the owner sets it through setSelected.
 */
#include "settings_window/KeyboardSidebarRow.h"

#include "settings_window/IconTile.h"
#include "windows/ViewStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

// The argument is moved into item_, so the body has to read item_ and not item.
KeyboardSidebarRow::KeyboardSidebarRow(KeyboardSettingsSection item, QWidget* parent)
    : QAbstractButton(parent), item_(std::move(item)) {
    setFixedHeight(36);
    // The row can be reached with the Tab key, but clicking it does not take the focus.
    setFocusPolicy(Qt::TabFocus);
    // The title is drawn by a child label and the button's own text is never set, so assistive
    // tools need the name given here.
    setAccessibleName(item_.localizedTitle());

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(34, 0, 34, 0);
    layout->setSpacing(12);
    layout->addWidget(new IconTile(item_.systemImage, item_.accent, this));
    auto* title = new QLabel(item_.localizedTitle(), this);
    title->setFont(ViewStyle::systemFont(15, QFont::Medium));
    ViewStyle::setTextColor(*title, QColor::fromRgbF(1, 1, 1, 0.92f));
    title->setAttribute(Qt::WA_TransparentForMouseEvents); // clicks anywhere belong to the row
    layout->addWidget(title);
    layout->addStretch(1);
}

// Returns early on an unchanged value, which spares a repaint when the sidebar sets all its rows.
void KeyboardSidebarRow::setSelected(bool selected) {
    if (isSelected_ == selected)
        return;
    isSelected_ = selected;
    update();
}

// With neither mark to draw, nothing is painted and the sidebar's background shows through.
// Otherwise the fill comes first and the ring on top, so a row that is both selected and focused
// shows both.
void KeyboardSidebarRow::paintEvent(QPaintEvent*) {
    // The focus ring only after keyboard navigation, not for the focus a window gives on opening.
    const bool showsFocus = hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange);
    if (!isSelected_ && !showsFocus)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath background;
    background.addRoundedRect(QRectF(rect()), 8, 8);
    if (isSelected_)
        painter.fillPath(background, QColor::fromRgbF(1, 1, 1, 0.14f));
    if (showsFocus)
        painter.strokePath(background, QPen(QColor::fromRgbF(1, 1, 1, 0.35f), 1));
}
