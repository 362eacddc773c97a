/*
 * Builds the hint page as two cards, one with eight controls and one with a preview. The two
 * toggles work on AppSettings through the SettingsManager, while the pickers and sliders read and
 * write UserDefaults keys through getter and setter pairs. Changes come back the same way:
 * settingsChanged refreshes the toggles, and valueChanged leads to refreshPreferences for the
 * other six. The constructor has to build the cards before it connects anything, since the card
 * builders fill in the row pointers.
 */
#include "settings_window/KeyboardHintPane.h"

#include "input_sources/InputMethodManager.h"
#include "platform/Localized.h"
#include "platform/UserDefaults.h"
#include "settings/HUDPreferences.h"
#include "settings/SettingsManager.h"
#include "settings_window/GlassCard.h"
#include "settings_window/HUDPreview.h"
#include "settings_window/PickerRow.h"
#include "settings_window/SettingsSection.h"
#include "settings_window/SettingsToggleRow.h"
#include "settings_window/ShrinkingLabel.h"
#include "settings_window/SliderRow.h"
#include "windows/ViewStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// A stored preference: its default while the key is unwritten; every write goes to the key.
ValueBinding<double> numberPreference(UserDefaults& defaults, const QString& key, double fallback) {
    // Both lambdas keep a reference to the defaults, which must therefore outlive the control
    // holding the binding, but copy the key and the fallback. Testing containsKey first tells a
    // stored 0 from an unwritten key: the former reads as 0, the latter as the fallback. Reading
    // never writes the fallback back.
    return {[&defaults, key, fallback] {
                return defaults.containsKey(key) ? defaults.doubleForKey(key) : fallback;
            },
            [&defaults, key](const double& value) { defaults.setDouble(key, value); }};
}

// Only a missing string is replaced by the fallback. Whatever text is stored is passed on as it
// is, even when it matches none of the picker's items.
ValueBinding<QString> textPreference(UserDefaults& defaults, const QString& key, const QString& fallback) {
    return {[&defaults, key, fallback] { return defaults.stringForKey(key).value_or(fallback); },
            [&defaults, key](const QString& value) { defaults.setString(key, value); }};
}

// Each item pairs the title to show with the raw value, the form in which the binding stores the
// choice. Changing a raw value would orphan choices already stored under the old one.
QList<PickerItem> positionItems() {
    QList<PickerItem> items;
    for (HUDPosition position : HUDPositions::allCases())
        items.append({HUDPositions::title(position), HUDPositions::rawValue(position)});
    return items;
}

// Built like positionItems, with the raw value of the colour as the stored form.
QList<PickerItem> textColorItems() {
    QList<PickerItem> items;
    for (HUDTextColor color : HUDTextColors::allCases())
        items.append({HUDTextColors::title(color), HUDTextColors::rawValue(color)});
    return items;
}

} // namespace

KeyboardHintPane::KeyboardHintPane(const SettingsPaneContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(42);
    // The style card must be made before the connections below. Until makeStyleCard has run, the
    // row pointers are null and connect would get null receivers.
    layout->addWidget(new SettingsSection(QStringLiteral("sparkles"), ViewStyle::systemPurple,
                                          QT_TRANSLATE_NOOP("Tavrin", "提示样式"), makeStyleCard()));
    layout->addWidget(new SettingsSection(QStringLiteral("rectangle.on.rectangle"), ViewStyle::systemPink,
                                          QT_TRANSLATE_NOOP("Tavrin", "预览"), makePreviewCard()));

    // Each row is the receiver of its own connection, so Qt drops the connection when that row is
    // destroyed.
    for (SettingsToggleRow* row : {showInputHUDRow_, showOnAppActivationRow_})
        connect(&context_.settingsManager, &SettingsManager::settingsChanged, row,
                &SettingsToggleRow::refresh);
    // The slot takes no argument, so it cannot tell which key changed and refreshes all six
    // preference controls for a change to any key.
    connect(&context_.userDefaults, &UserDefaults::valueChanged, this, &KeyboardHintPane::refreshPreferences);
}

// Creates the eight controls and stores them in the members that the accessors dereference. The
// toggles get a save callback because their binding goes through the settings object; the pickers
// and sliders need none, as their setters write straight to the defaults.
QWidget* KeyboardHintPane::makeStyleCard() {
    SettingsManager& manager = context_.settingsManager;
    UserDefaults& defaults = context_.userDefaults;
    // Captures the manager itself and not the pane, so the callback depends only on the manager's
    // lifetime.
    const auto save = [&manager] { manager.save(); };
    showInputHUDRow_ = new SettingsToggleRow(QT_TRANSLATE_NOOP("Tavrin", "切换输入法或大小写时显示提示"),
                                             settingsFlagBinding(manager, &AppSettings::showInputHUD), save);
    showOnAppActivationRow_ =
        new SettingsToggleRow(QT_TRANSLATE_NOOP("Tavrin", "切换应用时始终显示当前输入法"),
                              settingsFlagBinding(manager, &AppSettings::showInputHUDOnAppActivation), save);
    // The fallback is given as a raw value, the same form as the item values, so that an unwritten
    // key can still match the bottomCenter item.
    positionPicker_ = new PickerRow(QT_TRANSLATE_NOOP("Tavrin", "显示位置"),
                                    textPreference(defaults, HUDPreferences::positionKey,
                                                   HUDPositions::rawValue(HUDPosition::bottomCenter)),
                                    positionItems());
    textColorPicker_ = new PickerRow(
        QT_TRANSLATE_NOOP("Tavrin", "文字颜色"),
        textPreference(defaults, HUDPreferences::textColorKey, HUDTextColors::rawValue(HUDTextColor::white)),
        textColorItems());
    durationSlider_ = new SliderRow(
        QT_TRANSLATE_NOOP("Tavrin", "显示时长"),
        numberPreference(defaults, HUDPreferences::durationKey, HUDPreferences::defaultDuration),
        HUDPreferences::durationRange, QStringLiteral("s"));
    // Scale and background opacity are handed percentText to format their value, where duration
    // and font size pass a unit, "s" or "px".
    scaleSlider_ =
        new SliderRow(QT_TRANSLATE_NOOP("Tavrin", "显示大小"),
                      numberPreference(defaults, HUDPreferences::scaleKey, HUDPreferences::defaultScale),
                      HUDPreferences::scaleRange, QString(), percentText);
    backgroundOpacitySlider_ = new SliderRow(QT_TRANSLATE_NOOP("Tavrin", "背景透明度"),
                                             numberPreference(defaults, HUDPreferences::backgroundOpacityKey,
                                                              HUDPreferences::defaultBackgroundOpacity),
                                             HUDPreferences::backgroundOpacityRange, QString(), percentText);
    fontSizeSlider_ = new SliderRow(
        QT_TRANSLATE_NOOP("Tavrin", "字体大小"),
        numberPreference(defaults, HUDPreferences::fontSizeKey, HUDPreferences::defaultFontSize),
        HUDPreferences::fontSizeRange, QStringLiteral("px"));
    return new GlassCard(360, {showInputHUDRow_, showOnAppActivationRow_, positionPicker_, textColorPicker_,
                               durationSlider_, scaleSlider_, backgroundOpacitySlider_, fontSizeSlider_});
}

QWidget* KeyboardHintPane::makePreviewCard() {
    // The preview is given the input-method manager and the defaults directly, so
    // refreshPreferences does not deal with it. It has no parent yet; adding it to the row layout
    // below makes it a child of the content widget.
    preview_ = new HUDPreview(context_.inputMethodManager, context_.userDefaults);
    // One line that gives way to the preview when the card is narrow.
    auto* hint =
        new ShrinkingLabel(localized(QT_TRANSLATE_NOOP("Tavrin", "切换输入法或大小写时，会显示类似提示。")),
                           ViewStyle::systemFont(12, QFont::Medium), 0.85);
    hint->setObjectName(QStringLiteral("previewHint"));
    ViewStyle::setTextColor(*hint, ViewStyle::secondaryTextColor(hint->palette()));
    hint->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(18);
    row->addWidget(preview_);
    // Stretch 1 gives the spare width to the hint and none to the preview. With the right
    // alignment set above, the text ends at the card's trailing side.
    row->addWidget(hint, 1);
    return new GlassCard(120, content);
}

// Has the six controls read their bindings again. It relies on makeStyleCard having set all six
// pointers, which the constructor ensures by connecting this slot last.
void KeyboardHintPane::refreshPreferences() {
    positionPicker_->refresh();
    textColorPicker_->refresh();
    for (SliderRow* slider : {durationSlider_, scaleSlider_, backgroundOpacitySlider_, fontSizeSlider_})
        slider->refresh();
}

// Spontaneous show events come from the window system, for instance when a minimized window is
// restored. The input method is queried anew only when the application itself shows the pane.
void KeyboardHintPane::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous())
        context_.inputMethodManager.updateCurrentInputMethod();
}
