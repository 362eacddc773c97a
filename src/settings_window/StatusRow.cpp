/*
 * Shows a text at the end of a titled row. The label itself holds the value, so value() reads back
 * what setValue() last wrote.
 */
#include "settings_window/StatusRow.h"

#include "windows/ViewStyle.h"

#include <QLabel>

StatusRow::StatusRow(const char* title, const QString& value, const QColor& color, QWidget* parent)
    : SettingsRow(title, parent), valueLabel_(new QLabel(this)) {
    // Plain text keeps a value containing markup characters from being rendered as rich text.
    valueLabel_->setTextFormat(Qt::PlainText);
    valueLabel_->setFont(ViewStyle::systemFont(16, QFont::Medium));
    addTrailing(valueLabel_);
    setValue(value, color);
}

void StatusRow::setValue(const QString& value, const QColor& color) {
    valueLabel_->setText(value);
    ViewStyle::setTextColor(*valueLabel_, color);
}

QString StatusRow::value() const {
    return valueLabel_->text();
}
