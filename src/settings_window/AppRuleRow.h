#pragma once

#include "settings/AppSettings.h"

#include <QStringList>
#include <QWidget>

class AppRulePicker;
class QLabel;
class QToolButton;

// One rule in the app rules list: icon, name, its launch and activation menus and a delete button.
// The row edits a copy: a change hands the whole changed rule to whoever listens. `iconName` is the
// application's, as its description gives it.
class AppRuleRow : public QWidget {
    Q_OBJECT
public:
    AppRuleRow(const AppInputMethodRule& rule, const QString& iconName, const QStringList& inputMethods,
               QWidget* parent = nullptr);

    const AppInputMethodRule& rule() const { return rule_; }
    bool isSelected() const { return isSelected_; }
    void setSelected(bool isSelected);

    AppRulePicker& launchPicker() { return *launchPicker_; }
    AppRulePicker& activationPicker() { return *activationPicker_; }
    QToolButton& deleteButton() { return *deleteButton_; }

Q_SIGNALS:
    void selectRequested();
    void updateRequested(const AppInputMethodRule& rule);
    void deleteRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    // A click on the row outside its menus and button selects it.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The name gives way first when the row is narrow.
    void resizeEvent(QResizeEvent* event) override;

private:
    AppInputMethodRule rule_;
    bool isSelected_ = false;
    QLabel* name_;
    AppRulePicker* launchPicker_;
    AppRulePicker* activationPicker_;
    QToolButton* deleteButton_;
};
