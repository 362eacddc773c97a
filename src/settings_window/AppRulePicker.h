#pragma once

#include <QStringList>
#include <QWidget>

class QComboBox;

// One policy menu of a rule row: "<title>:" and a menu of the policies and input methods. A value
// matching no item shows no chosen item.
class AppRulePicker : public QWidget {
    Q_OBJECT
public:
    // `title` is a localization key.
    AppRulePicker(const char* title, const QString& selection, const QStringList& inputMethods,
                  QWidget* parent = nullptr);

    QComboBox& comboBox() { return *comboBox_; }

Q_SIGNALS:
    // The user chose an item other than the shown one.
    void selectionChosen(const QString& value);

private:
    QComboBox* comboBox_;
};
