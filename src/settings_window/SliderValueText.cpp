/*
 * Formats numbers for labels, with both functions sending their casts to int through one check
 * that yields a dash when the number does not fit.
 */
#include "settings_window/SliderValueText.h"

#include <climits>
#include <cmath>
#include <optional>

namespace {

const QString unavailable = QStringLiteral("—");

std::optional<int> toInt(double value) {
    if (!std::isfinite(value) || value < double(INT_MIN) || value > double(INT_MAX))
        return std::nullopt;
    return int(value);
}

} // namespace

QString sliderValueText(double value, const QString& unit, const std::function<QString(double)>& formatter) {
    // The formatter gets the raw value, so it has to cope with NaN and infinity itself.
    if (formatter)
        return formatter(value);
    const std::optional<int> whole = toInt(std::trunc(value));
    return whole ? QString::number(*whole) + unit : unavailable;
}

QString percentText(double fraction) {
    // 0.57 * 100 falls just short of 57, hence the rounding before the cast.
    const std::optional<int> percent = toInt(std::round(fraction * 100));
    return percent ? QString::number(*percent) + QStringLiteral("%") : unavailable;
}
