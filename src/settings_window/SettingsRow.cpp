/*
 * Lays out a row with its title on the left and its controls pushed to the right by a stretch.
 * Controls appear in the order of the addTrailing() calls.
 */
#include "settings_window/SettingsRow.h"

#include "platform/Localized.h"
#include "windows/ViewStyle.h"

#include <QHBoxLayout>
#include <QLabel>

SettingsRow::SettingsRow(const char* title, QWidget* parent)
    : QWidget(parent), layout_(new QHBoxLayout(this)), title_(localized(title)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    auto* titleLabel = new QLabel(title_, this);
    titleLabel->setObjectName(QStringLiteral("rowTitle"));
    titleLabel->setFont(ViewStyle::systemFont(15));
    layout_->addWidget(titleLabel);
    layout_->addStretch(1);
}

void SettingsRow::addTrailing(QWidget* control) {
    // A name the control already has wins over the row's title.
    if (control->accessibleName().isEmpty())
        control->setAccessibleName(title_);
    layout_->addWidget(control, 0, Qt::AlignVCenter);
}
