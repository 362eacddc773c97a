#pragma once

#include <QString>
#include <functional>

// The text beside a slider: `formatter(value)` when there is a formatter, else the value truncated
// toward zero followed by `unit` ("2s", "22px"). A value that is not finite or does not fit an int
// reads "—" instead of failing.
QString sliderValueText(double value, const QString& unit, const std::function<QString(double)>& formatter = {});

// A fraction as a whole percentage, rounded to nearest: 0.46 reads "46%". Unsafe values read "—".
QString percentText(double fraction);
