/*
 * Builds a row of two localized labels, a title in a fixed column and a wrapping detail in the
 * secondary text colour.
 */
#include "settings_window/AboutFeatureRow.h"

#include "platform/Localized.h"
#include "windows/ViewStyle.h"

#include <QHBoxLayout>
#include <QLabel>

AboutFeatureRow::AboutFeatureRow(const char* title, const char* detail, QWidget* parent) : QWidget(parent) {
    auto* titleLabel = new QLabel(localized(title), this);
    titleLabel->setObjectName(QStringLiteral("featureTitle"));
    titleLabel->setFont(ViewStyle::systemFont(13, QFont::Medium));
    // The fixed width makes details line up across rows: each starts 100 + 10 = 110 pixels from
    // the row's left edge.
    titleLabel->setFixedWidth(100);

    auto* detailLabel = new QLabel(localized(detail), this);
    detailLabel->setObjectName(QStringLiteral("featureDetail"));
    detailLabel->setFont(ViewStyle::systemFont(13));
    detailLabel->setWordWrap(true);
    ViewStyle::setTextColor(*detailLabel, ViewStyle::secondaryTextColor(detailLabel->palette()));

    // Both labels share the font size, so aligning their tops aligns their first baselines.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(titleLabel, 0, Qt::AlignTop);
    // The stretch of 1 gives the detail the remaining width to wrap in.
    layout->addWidget(detailLabel, 1, Qt::AlignTop);
}
