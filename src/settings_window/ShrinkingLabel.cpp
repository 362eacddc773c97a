#include "settings_window/ShrinkingLabel.h"

#include <QFontMetricsF>
#include <algorithm>

ShrinkingLabel::ShrinkingLabel(const QString& text, const QFont& font, double minimumScale, QWidget* parent)
    : QLabel(text, parent), fullText_(text), naturalFont_(font), minimumScale_(minimumScale) {
    setTextFormat(Qt::PlainText);
    setFont(font);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QSize ShrinkingLabel::minimumSizeHint() const {
    return {0, QLabel::minimumSizeHint().height()};
}

void ShrinkingLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    fit();
}

void ShrinkingLabel::fit() {
    // Glyph widths do not scale exactly with the size, so shrink until the line fits or the limit is
    // reached, by at least 2 % a step.
    QFont font = naturalFont_;
    const double minimumSize = naturalFont_.pointSizeF() * minimumScale_;
    for (double textWidth = QFontMetricsF(font).horizontalAdvance(fullText_);
         textWidth > width() && font.pointSizeF() > minimumSize;
         textWidth = QFontMetricsF(font).horizontalAdvance(fullText_))
        font.setPointSizeF(std::max(minimumSize, font.pointSizeF() * std::min(width() / textWidth, 0.98)));
    setFont(font);
    setText(QFontMetricsF(font).elidedText(fullText_, Qt::ElideRight, width()));
}
