#pragma once

#include <QWidget>

class QHBoxLayout;

// The common shape of the settings rows: the title, a flexible space, then the row's controls.
class SettingsRow : public QWidget {
    Q_OBJECT
public:
    // `title` is a localization key.
    explicit SettingsRow(const char* title, QWidget* parent = nullptr);

protected:
    // Adds a control after the space; it is announced by the row's title.
    void addTrailing(QWidget* control);

private:
    QHBoxLayout* layout_;
    QString title_;
};
