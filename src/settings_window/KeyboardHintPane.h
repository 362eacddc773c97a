#pragma once

#include "settings_window/SettingsPaneContext.h"

#include <QWidget>

class HUDPreview;
class PickerRow;
class SettingsToggleRow;
class SliderRow;

// The "hint" section: when the HUD shows (two settings, saved at once) and how it looks (six user
// defaults, written on every change), with a live preview of the HUD.
class KeyboardHintPane : public QWidget {
    Q_OBJECT
public:
    explicit KeyboardHintPane(const SettingsPaneContext& context, QWidget* parent = nullptr);

    SettingsToggleRow& showInputHUDRow() { return *showInputHUDRow_; }
    SettingsToggleRow& showOnAppActivationRow() { return *showOnAppActivationRow_; }
    PickerRow& positionPicker() { return *positionPicker_; }
    PickerRow& textColorPicker() { return *textColorPicker_; }
    SliderRow& durationSlider() { return *durationSlider_; }
    SliderRow& scaleSlider() { return *scaleSlider_; }
    SliderRow& backgroundOpacitySlider() { return *backgroundOpacitySlider_; }
    SliderRow& fontSizeSlider() { return *fontSizeSlider_; }
    HUDPreview& preview() { return *preview_; }

protected:
    // The preview shows the input method in use now.
    void showEvent(QShowEvent* event) override;

private:
    QWidget* makeStyleCard();
    QWidget* makePreviewCard();
    void refreshPreferences();

    SettingsPaneContext context_;
    SettingsToggleRow* showInputHUDRow_ = nullptr;
    SettingsToggleRow* showOnAppActivationRow_ = nullptr;
    PickerRow* positionPicker_ = nullptr;
    PickerRow* textColorPicker_ = nullptr;
    SliderRow* durationSlider_ = nullptr;
    SliderRow* scaleSlider_ = nullptr;
    SliderRow* backgroundOpacitySlider_ = nullptr;
    SliderRow* fontSizeSlider_ = nullptr;
    HUDPreview* preview_ = nullptr;
};
