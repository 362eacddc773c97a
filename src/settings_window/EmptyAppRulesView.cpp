/*
 * Fills the space of the rule list with a title and a wrapped hint, held together as one block in
 * the middle.
 */
#include "settings_window/EmptyAppRulesView.h"

#include "platform/Localized.h"
#include "windows/ViewStyle.h"

#include <QLabel>
#include <QVBoxLayout>

EmptyAppRulesView::EmptyAppRulesView(QWidget* parent) : QWidget(parent) {
    setMinimumHeight(190);
    auto* title = new QLabel(localized("还没有自定义规则"), this);
    title->setFont(ViewStyle::systemFont(16, QFont::Medium));
    auto* detail = new QLabel(localized("点击下方 + 选择一个 App，然后为它配置启动和激活时的输入法。"), this);
    detail->setFont(ViewStyle::systemFont(13));
    detail->setWordWrap(true);
    ViewStyle::setTextColor(*detail, ViewStyle::secondaryTextColor(detail->palette()));

    auto* texts = new QVBoxLayout;
    texts->setSpacing(8);
    texts->addWidget(title);
    texts->addWidget(detail);
    auto* layout = new QVBoxLayout(this);
    // Equal stretches above and below share the spare height, so the block stays vertically
    // centred when the view grows past its minimum of 190.
    layout->addStretch(1);
    layout->addLayout(texts);
    layout->addStretch(1);
    layout->setAlignment(texts, Qt::AlignHCenter);
}
