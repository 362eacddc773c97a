/*
 * Maps a stored number onto a slider that knows only whole positions, counted in steps from the
 * minimum. Moving the slider goes through fromSteps() to the binding, then refresh() reads the
 * store back and sets slider and label from it. The label shows the stored value itself, even when
 * that lies between two steps.
 */
#include "settings_window/SliderRow.h"

#include "windows/ViewStyle.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <climits>
#include <cmath>
#include <optional>

namespace {
const QString unavailable = QStringLiteral("—");

std::optional<int> toInt(double value) {
    // Checked before the cast, because converting a double outside the range of int is undefined.
    if (!std::isfinite(value) || value < double(INT_MIN) || value > double(INT_MAX))
        return std::nullopt;
    return int(value);
}
} // namespace

QString sliderValueText(double value, const QString& unit, const std::function<QString(double)>& formatter) {
    if (formatter)
        return formatter(value);
    const std::optional<int> whole = toInt(std::trunc(value));
    return whole ? QString::number(*whole) + unit : unavailable;
}

QString percentText(double fraction) {
    // Rounded, since 0.29 * 100 comes out just below 29 and truncation would read "28%".
    const std::optional<int> percent = toInt(std::round(fraction * 100));
    return percent ? QString::number(*percent) + QStringLiteral("%") : unavailable;
}

// A step that is zero, negative or not finite cannot be divided by, so the range's length replaces
// it: 0 to 10 with step 0 leaves just the two ends as positions.
SliderRow::SliderRow(const char* title, ValueBinding<double> value, HUDNumberRange range, QString unit,
                     std::function<QString(double)> formatter, QWidget* parent)
    : SettingsRow(title, parent), value_(std::move(value)), minimum_(range.minimum),
      step_(range.step > 0 && std::isfinite(range.step) ? range.step
                                                        : std::max(range.maximum - range.minimum, 1.0)),
      unit_(std::move(unit)), formatter_(std::move(formatter)), slider_(new QSlider(Qt::Horizontal, this)),
      valueLabel_(new QLabel(this)) {
    slider_->setFixedWidth(240);
    // Rounding absorbs binary error: 0.5 to 2 by 0.1 gives 15 steps. A reversed range ends up with
    // the single position 0.
    slider_->setRange(0, std::max(0, int(std::lround((range.maximum - range.minimum) / step_))));
    addTrailing(slider_);

    valueLabel_->setFixedWidth(48);
    valueLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    valueLabel_->setFont(ViewStyle::systemFont(14));
    ViewStyle::setTextColor(*valueLabel_, ViewStyle::secondaryTextColor(palette()));
    addTrailing(valueLabel_);

    connect(slider_, &QSlider::valueChanged, this, [this](int steps) {
        value_.set(fromSteps(steps));
        refresh();
    });
    refresh();
}

void SliderRow::refresh() {
    const double value = value_.get();
    {
        // Without the blocker, showing a value would store its snapped version. With minimum 0 and
        // step 5, a stored 12 sits at position 2 and must stay 12, not become 10.
        const QSignalBlocker blocker(slider_);
        slider_->setValue(toSteps(value));
    }
    valueLabel_->setText(sliderValueText(value, unit_, formatter_));
}

int SliderRow::toSteps(double value) const {
    if (!std::isfinite(value))
        return slider_->minimum();
    const double steps = std::round((value - minimum_) / step_);
    // Clamped while still a double, so a huge stored value cannot overflow the cast.
    return int(std::clamp(steps, double(slider_->minimum()), double(slider_->maximum())));
}

double SliderRow::fromSteps(int steps) const {
    // Snapped to ten decimals so that 0.1-sized steps store 0.3, not 0.30000000000000004, and the
    // truncating label never shows one less than the step's value.
    return std::round((minimum_ + steps * step_) * 1e10) / 1e10;
}
