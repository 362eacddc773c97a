/*
 * Keeps a pop-up menu in step with a text stored elsewhere. A choice is written through the
 * binding and then read back by refresh(), so the menu ends up showing what the store holds rather
 * than what was clicked. The last value seen stays in shown_, which lets refresh() tell a real
 * change from a repeat.
 */
#include "settings_window/PickerRow.h"

#include "input_sources/DisplayName.h"
#include "platform/Localized.h"
#include "settings/AppSettings.h"

#include <QComboBox>
#include <QSignalBlocker>

PickerRow::PickerRow(const char* title, ValueBinding<QString> selection, const QList<PickerItem>& items,
                     std::function<void(const QString&)> onChange, QWidget* parent)
    : SettingsRow(title, parent), selection_(std::move(selection)), onChange_(std::move(onChange)),
      comboBox_(new QComboBox(this)), shown_(selection_.get()) {
    comboBox_->setFixedWidth(180);
    for (const PickerItem& item : items)
        comboBox_->addItem(item.label, item.tag);
    // Must follow the loop: findData() can only match items already added.
    showValue(shown_);
    addTrailing(comboBox_);
    connect(comboBox_, &QComboBox::activated, this, [this](int index) {
        selection_.set(comboBox_->itemData(index).toString());
        refresh();
    });
}

void PickerRow::refresh() {
    const QString value = selection_.get();
    showValue(value);
    if (value == shown_)
        return;
    // Stored before the callback, so a refresh() made from inside it sees no change and does not
    // call it again.
    shown_ = value;
    if (onChange_)
        onChange_(value);
}

void PickerRow::showValue(const QString& value) {
    const QSignalBlocker blocker(comboBox_);
    // findData() gives -1 when no tag matches, and index -1 clears the selection.
    comboBox_->setCurrentIndex(comboBox_->findData(value));
}

QList<PickerItem> policyPickerItems(const QStringList& inputMethods) {
    QList<PickerItem> items{
        {localized(QT_TRANSLATE_NOOP("Tavrin", "使用当前输入法")), currentPolicyValue},
        {localized(QT_TRANSLATE_NOOP("Tavrin", "上次使用的输入法")), lastUsedPolicyValue}};
    for (const QString& name : inputMethods)
        items.append({shownInputMethodName(name), name});
    return items;
}
