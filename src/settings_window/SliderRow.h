#pragma once

#include "settings/HUDPreferences.h"
#include "settings_window/SettingsRow.h"

#include <QString>
#include <functional>

class QLabel;
class QSlider;

// The text beside a slider: `formatter(value)` when there is a formatter, else the value truncated
// toward zero followed by `unit` ("2s", "22px"). A value that is not finite or does not fit an int
// reads "—" instead of failing.
QString sliderValueText(double value, const QString& unit,
                        const std::function<QString(double)>& formatter = {});

// A fraction as a whole percentage, rounded to nearest: 0.46 reads "46%". Unsafe values read "—".
QString percentText(double fraction);

// A titled slider over the range in its steps, bound to a stored number, with the value
// shown beside it (see sliderValueText). Dragging stores every step through the binding.
class SliderRow : public SettingsRow {
    Q_OBJECT
public:
    SliderRow(const char* title, ValueBinding<double> value, HUDNumberRange range, QString unit,
              std::function<QString(double)> formatter = {}, QWidget* parent = nullptr);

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
