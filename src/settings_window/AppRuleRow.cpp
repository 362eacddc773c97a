/*
 * Lays out one rule with its icon, name, two menus and delete button, and turns user input into
 * signals. The row does not change its own rule: a menu choice is put into a copy and sent out
 * with updateRequested, and whoever listens stores it. Selection is likewise requested by signal
 * and comes back through setSelected, which repaints the highlight.
 */
#include "settings_window/AppRuleRow.h"

#include "platform/Localized.h"
#include "settings_window/AppIconView.h"
#include "settings_window/AppRulePicker.h"
#include "windows/SymbolIcons.h"
#include "windows/ViewStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The name label may take between 60 and 240 pixels; a name too long for its current width is
// elided.
constexpr int nameWidth = 240;
constexpr int minimumNameWidth = 60;
} // namespace

AppRuleRow::AppRuleRow(const AppInputMethodRule& rule, const QString& iconName,
                       const QStringList& inputMethods, QWidget* parent)
    : QWidget(parent), rule_(rule), name_(new QLabel(this)),
      launchPicker_(
          new AppRulePicker(QT_TRANSLATE_NOOP("Tavrin", "启动"), rule.launchInputMethod, inputMethods)),
      activationPicker_(
          new AppRulePicker(QT_TRANSLATE_NOOP("Tavrin", "激活"), rule.activationInputMethod, inputMethods)),
      deleteButton_(new QToolButton(this)) {
    setMinimumHeight(92);

    name_->setObjectName(QStringLiteral("appName"));
    name_->setFont(ViewStyle::systemFont(15, QFont::Medium));
    name_->setTextFormat(Qt::PlainText);
    name_->setMinimumWidth(minimumNameWidth);
    name_->setMaximumWidth(nameWidth);
    name_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    name_->setText(rule.appName);
    name_->setToolTip(rule.appName);

    auto* pickers = new QWidget(this);
    // As wide as the wider picker: the menus line up at the trailing end whatever the titles' length.
    pickers->setMinimumWidth(292);
    pickers->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* pickerStack = new QVBoxLayout(pickers);
    pickerStack->setContentsMargins(0, 0, 0, 0);
    pickerStack->setSpacing(10);
    // The pickers were created without a parent; adding them to this layout makes them children of
    // `pickers`, which then owns them.
    pickerStack->addWidget(launchPicker_, 0, Qt::AlignRight);
    pickerStack->addWidget(activationPicker_, 0, Qt::AlignRight);

    QColor deleteColor = ViewStyle::secondaryTextColor(palette());
    // Scales the alpha the theme's colour already has: 0.8, say, becomes 0.52.
    deleteColor.setAlphaF(deleteColor.alphaF() * 0.65f);
    deleteButton_->setIcon(
        QIcon(SymbolIcons::glyph(QStringLiteral("xmark.circle.fill"), 17, deleteColor, devicePixelRatioF())));
    deleteButton_->setIconSize(QSize(17, 17));
    deleteButton_->setAutoRaise(true);
    deleteButton_->setToolTip(localized(QT_TRANSLATE_NOOP("Tavrin", "删除规则")));
    deleteButton_->setAccessibleName(localized(QT_TRANSLATE_NOOP("Tavrin", "删除规则")));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(22, 0, 22, 0);
    layout->setSpacing(18);
    layout->addWidget(new AppIconView(iconName, this));
    layout->addWidget(name_, 1);
    layout->addStretch(0); // what the name leaves, so the menus stay at the trailing end
    layout->addWidget(pickers, 0, Qt::AlignVCenter);
    layout->addWidget(deleteButton_);

    // Starts from the whole stored rule, so the other menu's value and the application's details
    // travel along unchanged.
    connect(launchPicker_, &AppRulePicker::selectionChosen, this, [this](const QString& value) {
        AppInputMethodRule changed = rule_;
        changed.launchInputMethod = value;
        Q_EMIT updateRequested(changed);
    });
    connect(activationPicker_, &AppRulePicker::selectionChosen, this, [this](const QString& value) {
        AppInputMethodRule changed = rule_;
        changed.activationInputMethod = value;
        Q_EMIT updateRequested(changed);
    });
    connect(deleteButton_, &QToolButton::clicked, this, &AppRuleRow::deleteRequested);
}

// Returning early when nothing changes spares a repaint, since the pane calls this for each row on
// a selection change.
void AppRuleRow::setSelected(bool isSelected) {
    if (isSelected == isSelected_)
        return;
    isSelected_ = isSelected;
    update();
}

// The highlight is inset by 10 pixels at the sides and 8 above and below, so a row 92 high gets a
// fill 76 high. The children are painted on top of it.
void AppRuleRow::paintEvent(QPaintEvent*) {
    if (!isSelected_)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = palette().color(QPalette::Highlight);
    fill.setAlphaF(0.12f);
    QPainterPath background;
    background.addRoundedRect(QRectF(rect()).adjusted(10, 8, -10, -8), 14, 14);
    painter.fillPath(background, fill);
}

// QWidget ignores a press by default and passes it to the parent, which would then receive the
// release.
void AppRuleRow::mousePressEvent(QMouseEvent* event) {
    event->accept(); // so that the release comes here too
}

// Elides from the full name in rule_, not from the label's text, so a name cut in a narrow row
// comes back when the row widens.
void AppRuleRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    name_->setText(name_->fontMetrics().elidedText(rule_.appName, Qt::ElideRight, name_->width()));
}

// Selects on release and only inside the row, so dragging off before letting go cancels the click.
void AppRuleRow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT selectRequested();
}
