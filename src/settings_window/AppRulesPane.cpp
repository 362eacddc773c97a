/*
 * Shows the application rules as a list of rows with add and delete buttons below. The settings
 * manager holds the rules; the pane keeps the rows, the selected identifier and a copy of what was
 * last shown. Edits go to the manager, whose settingsChanged signal leads back to refreshRows,
 * which rebuilds the list when the rules or input methods differ. Because selection is stored by
 * identifier rather than by row, it survives a rebuild.
 */
#include "settings_window/AppRulesPane.h"

#include "input_sources/InputMethodManager.h"
#include "platform/Localized.h"
#include "settings/SettingsManager.h"
#include "settings_window/AppRuleRow.h"
#include "settings_window/GlassCard.h"
#include "settings_window/SettingsSection.h"
#include "windows/SymbolIcons.h"
#include "windows/ViewStyle.h"

#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The input method preferred as the launch choice of a new rule when it is available.
const QString abcInputMethod = QStringLiteral("ABC");

// The card behind the rule list: as wide as the pane, as tall as its content, without padding.
class RulesCard : public QWidget {
public:
    RulesCard() { setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        GlassCard::paintSurface(painter, QRectF(rect()), 0.30);
    }
};

// What the rule list shows while there are no rules: how to add the first one.
QWidget* makeEmptyRulesView() {
    // Created without a parent; the card's layout adopts it, and refreshRows disposes of it like
    // any row.
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("emptyRules"));
    view->setMinimumHeight(190);
    auto* title = new QLabel(localized(QT_TRANSLATE_NOOP("Tavrin", "还没有自定义规则")), view);
    title->setFont(ViewStyle::systemFont(16, QFont::Medium));
    auto* detail = new QLabel(
        localized(QT_TRANSLATE_NOOP("Tavrin", "点击下方 + 选择一个 App，然后为它配置启动和激活时的输入法。")),
        view);
    detail->setFont(ViewStyle::systemFont(13));
    detail->setWordWrap(true);
    ViewStyle::setTextColor(*detail, ViewStyle::secondaryTextColor(detail->palette()));

    // Centred lines across the whole card: a wrapped label squeezed into its own centred column gets
    // too little height for a longer text.
    title->setAlignment(Qt::AlignHCenter);
    detail->setAlignment(Qt::AlignHCenter);
    auto* layout = new QVBoxLayout(view);
    layout->setSpacing(8);
    layout->addStretch(1);
    layout->addWidget(title);
    layout->addWidget(detail);
    layout->addStretch(1);
    return view;
}

// Takes the glyph's colour and pixel ratio from the parent, so the parent must exist first. The
// tooltip doubles as the accessible name, since the button has no text.
QToolButton* makeBarButton(const QString& symbol, const char* toolTip, QWidget* parent) {
    auto* button = new QToolButton(parent);
    const QPixmap glyph = SymbolIcons::glyph(symbol, 18, ViewStyle::secondaryTextColor(parent->palette()),
                                             parent->devicePixelRatioF());
    QIcon icon;
    // Dimming is the button's opacity, not the style's disabled look.
    icon.addPixmap(glyph, QIcon::Normal);
    // The same pixmap for the disabled state keeps the style from generating a greyed one on top
    // of the dimming.
    icon.addPixmap(glyph, QIcon::Disabled);
    button->setIcon(icon);
    button->setIconSize(QSize(18, 18));
    button->setAutoRaise(true);
    button->setToolTip(localized(toolTip));
    button->setAccessibleName(localized(toolTip));
    return button;
}

// A thin line between two rows, indented past the icon.
QWidget* makeDivider() {
    auto* divider = new QWidget;
    auto* layout = new QHBoxLayout(divider);
    layout->setContentsMargins(82, 0, 22, 0);
    auto* line = new QFrame(divider);
    line->setObjectName(QStringLiteral("ruleDivider"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    // A plain line is drawn in the WindowText colour, so lowering that colour's alpha makes it
    // faint while it still follows the theme.
    QPalette palette = line->palette();
    QColor color = palette.color(QPalette::WindowText);
    color.setAlphaF(0.12f);
    palette.setColor(QPalette::WindowText, color);
    line->setPalette(palette);
    layout->addWidget(line);
    return divider;
}
} // namespace

AppRulesPane::AppRulesPane(const SettingsPaneContext& context, QWidget* parent)
    : QWidget(parent), context_(context), card_(new RulesCard), cardRows_(new QVBoxLayout(card_)) {
    cardRows_->setContentsMargins(0, 0, 0, 0);
    cardRows_->setSpacing(0);

    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(12);
    stack->addWidget(card_);

    addButton_ = makeBarButton(QStringLiteral("plus"), QT_TRANSLATE_NOOP("Tavrin", "添加应用"), content);
    deleteButton_ =
        makeBarButton(QStringLiteral("minus"), QT_TRANSLATE_NOOP("Tavrin", "删除选中的应用规则"), content);
    // Must be in place before the first call to select(), which fetches this effect and casts it
    // without checking.
    deleteButton_->setGraphicsEffect(new QGraphicsOpacityEffect(deleteButton_));
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(18, 0, 0, 0);
    bar->setSpacing(12);
    bar->addWidget(addButton_);
    bar->addWidget(deleteButton_);
    bar->addStretch(1);
    stack->addLayout(bar);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(42);
    layout->addWidget(new SettingsSection(QStringLiteral("list.bullet.rectangle.fill"),
                                          QColor::fromRgbF(0.00f, 0.66f, 0.70f),
                                          QT_TRANSLATE_NOOP("Tavrin", "自定义 App"), content));

    connect(addButton_, &QToolButton::clicked, this, &AppRulesPane::addApplication);
    connect(deleteButton_, &QToolButton::clicked, this, &AppRulesPane::deleteSelectedRule);
    connect(&context_.settingsManager, &SettingsManager::settingsChanged, this, &AppRulesPane::refreshRows);
    // A switch of input method is also a cue to look at the available ones again; refreshRows
    // returns early if the list is the same.
    connect(&context_.inputMethodManager, &InputMethodManager::currentInputMethodChanged, this,
            &AppRulesPane::refreshRows);
    refreshRows();
    // Starts with nothing selected, which also puts the delete button into its disabled, dimmed
    // state.
    select(std::nullopt);
}

// Rebuilds the whole list rather than patching single rows. The early return matters because
// settingsChanged also fires for settings that have nothing to do with rules, such as launch at
// login, and a rebuild would replace the menus for nothing.
void AppRulesPane::refreshRows() {
    const QList<AppInputMethodRule>& rules = context_.settingsManager.settings().appInputMethodRules;
    const QStringList inputMethods = context_.inputMethodManager.availableInputMethods();
    if (shownRules_ == rules && shownInputMethods_ == inputMethods)
        return;
    shownRules_ = rules;
    shownInputMethods_ = inputMethods;

    // Removed later, not now: the change may come from inside one of the old rows' own signals.
    while (QLayoutItem* item = cardRows_->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            // Deletion waits for the event loop, so the old widget is hidden now to keep it from
            // showing among the new rows.
            old->hide();
            old->deleteLater();
        }
        // takeAt hands over the layout item; deleting it does not delete the widget, which is
        // dealt with above.
        delete item;
    }
    // The old rows are about to be deleted, so no pointer to them may stay here for select() to
    // use.
    rows_.clear();
    if (rules.isEmpty()) {
        cardRows_->addWidget(makeEmptyRulesView());
        return;
    }
    for (const AppInputMethodRule& rule : rules) {
        // Tested before the row is appended, so dividers fall between rows: three rules give two
        // dividers.
        if (!rows_.isEmpty())
            cardRows_->addWidget(makeDivider());
        const std::optional<InstalledApplication> entry =
            context_.installedApplications.read(rule.appPath, rule.bundleId);
        // An application that cannot be read gets an empty icon name, which leads to the generic
        // icon; its rule is still listed and can be edited.
        auto* row = new AppRuleRow(rule, entry ? entry->iconName : QString(), inputMethods);
        row->setSelected(selectedBundleId_ == rule.bundleId);
        // The lambdas keep their own copy, because `rule` refers into the manager's list, which
        // later edits replace.
        const QString bundleId = rule.bundleId;
        connect(row, &AppRuleRow::selectRequested, this, [this, bundleId] { select(bundleId); });
        // The changed rule goes straight to the manager, and the rebuild that follows replaces the
        // row that sent it.
        connect(row, &AppRuleRow::updateRequested, &context_.settingsManager,
                &SettingsManager::addOrUpdateRule);
        connect(row, &AppRuleRow::deleteRequested, this, [this, bundleId] { deleteRule(bundleId); });
        cardRows_->addWidget(row);
        rows_.append(row);
    }
}

// The one place where the selection changes: the identifier, the rows' highlights and the delete
// button are updated together. None clears all three, as an empty optional equals no row's
// identifier.
void AppRulesPane::select(const std::optional<QString>& bundleId) {
    selectedBundleId_ = bundleId;
    for (AppRuleRow* row : rows_)
        row->setSelected(bundleId == row->rule().bundleId);
    deleteButton_->setEnabled(bundleId.has_value());
    static_cast<QGraphicsOpacityEffect*>(deleteButton_->graphicsEffect())->setOpacity(bundleId ? 1.0 : 0.35);
}

void AppRulesPane::addApplication() {
    const std::optional<InstalledApplication> chosen =
        context_.chooseApplication(context_.installedApplications.list(), this);
    // Nothing was chosen, or the application has no identifier. Rules are found by that
    // identifier, so one without it is not created.
    if (!chosen || chosen->id.isEmpty())
        return;
    const QStringList inputMethods = context_.inputMethodManager.availableInputMethods();
    // With "Pinyin" and "ABC" available the choice is ABC; with "Pinyin" and "Wubi" it is Pinyin,
    // the first; with none it is currentPolicyValue.
    const QString defaultInputMethod =
        inputMethods.contains(abcInputMethod) ? abcInputMethod : inputMethods.value(0, currentPolicyValue);
    AppInputMethodRule rule{chosen->id, chosen->name, chosen->path, defaultInputMethod, lastUsedPolicyValue};
    for (const AppInputMethodRule& existing : context_.settingsManager.settings().appInputMethodRules) {
        if (existing.bundleId == rule.bundleId) {
            // Choosing an application again refreshes its name and path and keeps its choices.
            rule.launchInputMethod = existing.launchInputMethod;
            rule.activationInputMethod = existing.activationInputMethod;
            break;
        }
    }
    context_.settingsManager.addOrUpdateRule(rule);
    // Selecting comes after storing: the manager's signal has already rebuilt the rows by now, so
    // a newly added rule has a row to highlight.
    select(rule.bundleId);
}

void AppRulesPane::deleteSelectedRule() {
    if (selectedBundleId_)
        deleteRule(*selectedBundleId_);
}

// `bundleId` may refer to selectedBundleId_ itself, when called from deleteSelectedRule. select()
// clears that value, so `bundleId` must not be read after it. The delete button of another row
// leaves the selection alone.
void AppRulesPane::deleteRule(const QString& bundleId) {
    context_.settingsManager.removeRule(bundleId);
    if (selectedBundleId_ == bundleId)
        select(std::nullopt);
}

// Brings stored names up to date with the installed applications. Each changed name is a separate
// update with its own notification and write; unchanged names cause neither.
void AppRulesPane::refreshNames() {
    // A copy of the list, not a reference: addOrUpdateRule replaces the manager's settings while
    // this loop is running.
    const QList<AppInputMethodRule> rules = context_.settingsManager.settings().appInputMethodRules;
    for (const AppInputMethodRule& rule : rules) {
        const std::optional<InstalledApplication> entry =
            context_.installedApplications.read(rule.appPath, rule.bundleId);
        if (!entry || entry->name == rule.appName)
            continue; // an entry that is gone keeps its stored name
        AppInputMethodRule renamed = rule;
        renamed.appName = entry->name;
        context_.settingsManager.addOrUpdateRule(renamed);
    }
}

// Spontaneous show events come from the window system, for example when a minimized window is
// restored. The names are read again just when the application itself shows the pane.
void AppRulesPane::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous())
        refreshNames();
}
