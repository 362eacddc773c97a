#pragma once

#include "settings_window/SettingsRow.h"

#include <QColor>

class QLabel;

// A titled value shown verbatim in its own colour.
class StatusRow : public SettingsRow {
    Q_OBJECT
public:
    StatusRow(const char* title, const QString& value, const QColor& color, QWidget* parent = nullptr);

    void setValue(const QString& value, const QColor& color);
    QString value() const;

private:
    QLabel* valueLabel_;
};
