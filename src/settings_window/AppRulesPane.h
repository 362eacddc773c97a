#pragma once

#include "settings/AppSettings.h"
#include "settings_window/SettingsPaneContext.h"

#include <QStringList>
#include <QWidget>
#include <optional>

class AppRuleRow;
class QToolButton;
class QVBoxLayout;

// The "apps" section: the per-application rules, each with its launch and activation policy, and the
// buttons that add a rule for an installed application and delete the selected one. The rules live
// in the settings; the pane keeps only which one is selected.
class AppRulesPane : public QWidget {
    Q_OBJECT
public:
    explicit AppRulesPane(const SettingsPaneContext& context, QWidget* parent = nullptr);

    std::optional<QString> selectedBundleId() const { return selectedBundleId_; }
    QList<AppRuleRow*> rows() const { return rows_; }
    QWidget& rulesCard() { return *card_; }
    QToolButton& addButton() { return *addButton_; }
    QToolButton& deleteButton() { return *deleteButton_; }

    // Asks for an application and adds its rule, or refreshes and selects the rule it already has.
    void addApplication();
    void deleteSelectedRule();

protected:
    // Entries renamed since the pane was last seen show their new names.
    void showEvent(QShowEvent* event) override;

private:
    // Builds the list anew when the rules or the input methods differ from the ones shown.
    void refreshRows();
    void refreshNames();
    void deleteRule(const QString& bundleId);
    void select(const std::optional<QString>& bundleId);

    SettingsPaneContext context_;
    std::optional<QString> selectedBundleId_;
    QWidget* card_;
    QVBoxLayout* cardRows_;
    QToolButton* addButton_;
    QToolButton* deleteButton_;
    QList<AppRuleRow*> rows_;
    std::optional<QList<AppInputMethodRule>> shownRules_;
    QStringList shownInputMethods_;
};
