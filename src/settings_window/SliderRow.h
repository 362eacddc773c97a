#pragma once

#include "settings_window/SettingsRow.h"
#include "settings_window/ValueBinding.h"

#include <QString>
#include <functional>

class QLabel;
class QSlider;

// A titled slider over [minimum, maximum] in steps of `step`, bound to a stored number, with the value
// shown beside it (see sliderValueText). Dragging stores every step through the binding.
class SliderRow : public SettingsRow {
    Q_OBJECT
public:
    SliderRow(const char* title, ValueBinding<double> value, double minimum, double maximum, double step,
              QString unit, std::function<QString(double)> formatter = {}, QWidget* parent = nullptr);

    QSlider& slider() { return *slider_; }
    QLabel& valueLabel() { return *valueLabel_; }

public Q_SLOTS:
    void refresh();

private:
    int toSteps(double value) const;
    double fromSteps(int steps) const;

    ValueBinding<double> value_;
    double minimum_;
    double step_;
    QString unit_;
    std::function<QString(double)> formatter_;
    QSlider* slider_;
    QLabel* valueLabel_;
};
