#pragma once

#include "settings_window/SettingsPaneContext.h"

#include <QScrollArea>
#include <QString>

// The settings window's detail area: the selected section's pane in a scroll area without visible
// scroll bars, at most 780 wide and aligned to the leading edge.
class KeyboardSettingsDetail : public QScrollArea {
    Q_OBJECT
public:
    explicit KeyboardSettingsDetail(const SettingsPaneContext& context, QWidget* parent = nullptr);

    // Replaces the pane by a fresh one for the section `id`; an unknown id gives the General pane.
    void showPane(const QString& id);
    QWidget* pane() const { return pane_; }
    QWidget* paneHost() const { return paneHost_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SettingsPaneContext context_;
    QWidget* paneHost_;
    QWidget* pane_ = nullptr;
};
