/*
 * Builds a pane of fixed text in one card: the product name, a version line, a description and a
 * table of features. All the work happens in the constructor; the class connects to no signals and
 * keeps no pointers to what it creates. Texts are stored as translation keys and looked up while
 * the widgets are being built. The title column is measured over all features first, and that one
 * width is then given to every row.
 */
#include "settings_window/KeyboardAboutPane.h"

#include "TavrinConfig.h"
#include "platform/Localized.h"
#include "settings_window/GlassCard.h"
#include "settings_window/SettingsSection.h"
#include "windows/ViewStyle.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// The label is returned without a parent; it gets one when the layout it is added to belongs to a
// widget. The secondary colour is derived from the label's own palette, so the label has to exist
// before the colour can be worked out.
QLabel* makeLabel(const QString& text, const QFont& font, bool isSecondary) {
    auto* label = new QLabel(text);
    label->setFont(font);
    label->setWordWrap(true);
    if (isSecondary)
        ViewStyle::setTextColor(*label, ViewStyle::secondaryTextColor(label->palette()));
    return label;
}

// One feature: a short title and a detail that wraps onto as many lines as it needs. Both are
// localization keys.
struct Feature {
    const char* title;
    const char* detail;
};
// QT_TRANSLATE_NOOP only marks a string for extraction and leaves it untranslated, so this table
// can be a plain constant. The lookup through localized() comes later, in featureTitleWidth() and
// makeFeatureRow().
const Feature features[] = {{QT_TRANSLATE_NOOP("Tavrin", "输入法提示"),
                             QT_TRANSLATE_NOOP("Tavrin", "切换输入法时显示简洁的半透明提示。")},
                            {QT_TRANSLATE_NOOP("Tavrin", "大小写提示"),
                             QT_TRANSLATE_NOOP("Tavrin", "Caps Lock 状态变化时显示 ON/OFF。")},
                            {QT_TRANSLATE_NOOP("Tavrin", "自定义 App"),
                             QT_TRANSLATE_NOOP("Tavrin", "为指定应用配置启动和激活时的输入法。")},
                            {QT_TRANSLATE_NOOP("Tavrin", "菜单栏常驻"),
                             QT_TRANSLATE_NOOP("Tavrin", "通过状态栏菜单快速查看状态、打开设置和退出。")}};

QFont featureTitleFont() {
    return ViewStyle::systemFont(13, QFont::Medium);
}

// The title column fits the longest title in the language shown (German and Russian ones run long),
// so the details line up.
int featureTitleWidth() {
    // Measured with the same font makeFeatureRow() sets on the titles; with a different one the
    // width would not match the text drawn. 100 is the minimum and 2 is added to each title's
    // advance: titles of 60 and 98 leave the column at 100, while one of 130 widens it to 132.
    const QFontMetrics metrics(featureTitleFont());
    int width = 100;
    for (const Feature& feature : features)
        width = std::max(width, metrics.horizontalAdvance(localized(feature.title)) + 2);
    return width;
}

QWidget* makeFeatureRow(const Feature& feature, int titleWidth) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("feature"));
    auto* titleLabel = new QLabel(localized(feature.title), row);
    titleLabel->setObjectName(QStringLiteral("featureTitle"));
    titleLabel->setFont(featureTitleFont());
    // A fixed width keeps the title from growing or shrinking with its own text, which would start
    // each row's detail at a different place.
    titleLabel->setFixedWidth(titleWidth);

    auto* detailLabel = new QLabel(localized(feature.detail), row);
    detailLabel->setObjectName(QStringLiteral("featureDetail"));
    detailLabel->setFont(ViewStyle::systemFont(13));
    detailLabel->setWordWrap(true);
    ViewStyle::setTextColor(*detailLabel, ViewStyle::secondaryTextColor(detailLabel->palette()));

    // Both labels share the font size, so aligning their tops aligns their first baselines.
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(titleLabel, 0, Qt::AlignTop);
    // The stretch of 1 against the title's 0 gives the detail all the remaining width, and it
    // wraps within that.
    layout->addWidget(detailLabel, 1, Qt::AlignTop);
    return row;
}
} // namespace

KeyboardAboutPane::KeyboardAboutPane(QWidget* parent) : QWidget(parent) {
    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(18);

    // The version text is translated first and %1 filled in afterwards, so a translation can put
    // the number wherever its grammar needs it. TAVRIN_VERSION must be a string literal, because
    // QStringLiteral accepts nothing else.
    auto* heading = new QVBoxLayout;
    heading->setSpacing(6);
    heading->addWidget(makeLabel(localized(QT_TRANSLATE_NOOP("Tavrin", "Tavrin")),
                                 ViewStyle::systemFont(21, QFont::DemiBold), false));
    // A fixed line, not the build's version.
    heading->addWidget(
        makeLabel(localized(QT_TRANSLATE_NOOP("Tavrin", "版本 %1")).arg(QStringLiteral(TAVRIN_VERSION)),
                  ViewStyle::systemFont(13), true));
    stack->addLayout(heading);

    QLabel* description = makeLabel(
        localized(QT_TRANSLATE_NOOP(
            "Tavrin", "一款轻量的 macOS 键盘状态提示工具，用于在切换输入法、大小写状态变化时显示即时 HUD，"
                      "并支持为不同 App 记住和恢复常用输入法。")),
        ViewStyle::systemFont(14), true);
    description->setObjectName(QStringLiteral("description"));
    stack->addWidget(description);

    auto* featureRows = new QVBoxLayout;
    featureRows->setSpacing(10);
    // Computed once ahead of the loop, since it depends on all the titles together and not on the
    // row being built.
    const int titleWidth = featureTitleWidth();
    for (const Feature& feature : features)
        featureRows->addWidget(makeFeatureRow(feature, titleWidth));
    stack->addLayout(featureRows);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(42);
    layout->addWidget(
        new SettingsSection(QStringLiteral("info.circle.fill"), QColor::fromRgbF(0.50f, 0.36f, 0.92f),
                            QT_TRANSLATE_NOOP("Tavrin", "关于 Tavrin"), new GlassCard(310, content)));
}
