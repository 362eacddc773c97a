#pragma once

#include "settings_window/SettingsRow.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;

// One choice of a picker: what is shown and the value stored when it is chosen.
struct PickerItem {
    QString label;
    QString tag;
};

// The choices of an input-method policy menu: keep the current one, bring back the last used one,
// then each input method by its name, shown verbatim.
QList<PickerItem> policyPickerItems(const QStringList& inputMethods);

// A titled pop-up menu bound to a stored text. The shown item is the one whose tag equals the value;
// a value matching no tag shows no item. `onChange` runs with the new value whenever it changes.
class PickerRow : public SettingsRow {
    Q_OBJECT
public:
    PickerRow(const char* title, ValueBinding<QString> selection, const QList<PickerItem>& items,
              std::function<void(const QString&)> onChange = {}, QWidget* parent = nullptr);

    QComboBox& comboBox() { return *comboBox_; }

public Q_SLOTS:
    void refresh();

private:
    void showValue(const QString& value);

    ValueBinding<QString> selection_;
    std::function<void(const QString&)> onChange_;
    QComboBox* comboBox_;
    QString shown_;
};
