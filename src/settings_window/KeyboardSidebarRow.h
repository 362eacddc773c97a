#pragma once

#include "settings_window/KeyboardSettingsSection.h"

#include <QAbstractButton>

// One sidebar entry: icon tile and title. The whole row is clickable; the selected row sits on a
// light rounded background.
class KeyboardSidebarRow : public QAbstractButton {
    Q_OBJECT
public:
    explicit KeyboardSidebarRow(KeyboardSettingsSection item, QWidget* parent = nullptr);

    const KeyboardSettingsSection& item() const { return item_; }
    bool isSelected() const { return isSelected_; }
    void setSelected(bool selected);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    KeyboardSettingsSection item_;
    bool isSelected_ = false;
};
