#pragma once

#include <QString>
#include <QWidget>

class KeyboardSettingsDetail;
class KeyboardSettingsSidebar;
struct SettingsPaneContext;

// The settings window's content: the sidebar of sections and the selected section's pane. The
// selection lives as long as the view; a selection that matches no section shows General with no
// row highlighted.
class SettingsWindowView : public QWidget {
    Q_OBJECT
public:
    SettingsWindowView(const QString& selection, const SettingsPaneContext& context,
                       QWidget* parent = nullptr);

    QString selection() const { return selection_; }
    void setSelection(const QString& id);

    KeyboardSettingsSidebar& sidebar() { return *sidebar_; }
    KeyboardSettingsDetail& detail() { return *detail_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString selection_;
    QString shownSectionID_;
    KeyboardSettingsSidebar* sidebar_;
    KeyboardSettingsDetail* detail_;
};
