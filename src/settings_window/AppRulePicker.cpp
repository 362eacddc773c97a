/*
 * Shows a localized title beside a combo box of policies and input methods. Each item carries a
 * visible label and a tag; the stored value is matched against the tags, and a choice is reported
 * as its tag, so translated labels never reach the settings.
 */
#include "settings_window/AppRulePicker.h"

#include "platform/Localized.h"
#include "settings_window/PickerRow.h"
#include "windows/ViewStyle.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

AppRulePicker::AppRulePicker(const char* title, const QString& selection, const QStringList& inputMethods,
                             QWidget* parent)
    : QWidget(parent), comboBox_(new QComboBox(this)) {
    const QString localizedTitle = localized(title);
    auto* label = new QLabel(localized(QT_TRANSLATE_NOOP("Tavrin", "%1:")).arg(localizedTitle), this);
    label->setFont(ViewStyle::systemFont(14, QFont::Medium));
    // At least the width the Chinese titles share; a longer title widens its own label only.
    label->setMinimumWidth(58);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    comboBox_->setFixedWidth(206);
    comboBox_->setAccessibleName(localizedTitle);
    for (const PickerItem& item : policyPickerItems(inputMethods))
        comboBox_->addItem(item.label, item.tag);
    // findData gives -1 for an unknown value, and index -1 leaves the box without a current item.
    comboBox_->setCurrentIndex(comboBox_->findData(selection));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(label);
    layout->addWidget(comboBox_);

    // activated comes from user action, not from setCurrentIndex, and also when the current item
    // is picked again, hence the comparison.
    connect(comboBox_, &QComboBox::activated, this, [this, selection](int index) {
        const QString value = comboBox_->itemData(index).toString();
        if (value != selection)
            Q_EMIT selectionChosen(value);
    });
}
