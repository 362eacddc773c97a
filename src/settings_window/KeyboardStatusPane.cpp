#include "settings_window/KeyboardStatusPane.h"

#include "indicators/CapsLockMonitor.h"
#include "input_sources/DisplayName.h"
#include "input_sources/InputMethodManager.h"
#include "platform/Localized.h"
#include "platform/MainQueue.h"
#include "settings_window/GlassCard.h"
#include "settings_window/SettingsSection.h"
#include "settings_window/StatusRow.h"
#include "windows/ViewStyle.h"

#include <QVBoxLayout>

namespace {
const QColor inputMethodColor = QColor::fromRgbF(0.00f, 0.58f, 0.62f);
}

KeyboardStatusPane::KeyboardStatusPane(const SettingsPaneContext& context, QWidget* parent)
    : QWidget(parent), context_(context),
      inputMethodRow_(new StatusRow(QT_TRANSLATE_NOOP("Tavrin", "当前输入法"), QString(), inputMethodColor)),
      capsLockRow_(new StatusRow(QT_TRANSLATE_NOOP("Tavrin", "大小写状态"), QString(), QColor())),
      frameworkRow_(new StatusRow(QT_TRANSLATE_NOOP("Tavrin", "输入法框架"), QString(), QColor())),
      sessionRow_(new StatusRow(QT_TRANSLATE_NOOP("Tavrin", "会话"), QString(), QColor())) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(42);
    layout->addWidget(
        new SettingsSection(QStringLiteral("keyboard.badge.eye"), ViewStyle::systemOrange,
                            QT_TRANSLATE_NOOP("Tavrin", "当前状态"),
                            new GlassCard(150, {inputMethodRow_, capsLockRow_, frameworkRow_, sessionRow_})));

    showInputMethod(context_.inputMethodManager.currentInputMethod());
    showCapsLock(context_.capsLockMonitor.isCapsLockOn());
    showFramework();
    sessionRow_->setValue(context_.sessionName, ViewStyle::secondaryTextColor(palette()));
    sessionRow_->setVisible(!context_.sessionName.isEmpty());
    connect(&context_.inputMethodManager, &InputMethodManager::frameworkChanged, this,
            &KeyboardStatusPane::showFramework);
    connect(&context_.inputMethodManager, &InputMethodManager::currentInputMethodChanged, this,
            &KeyboardStatusPane::showInputMethod);
    connect(&context_.capsLockMonitor, &CapsLockMonitor::isCapsLockOnChanged, this,
            &KeyboardStatusPane::showCapsLock);
}

KeyboardStatusPane::~KeyboardStatusPane() = default;

void KeyboardStatusPane::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (refreshTimer_)
        return;
    refresh();
    refreshTimer_ = context_.mainQueue.every(refreshInterval, [this] { refresh(); });
}

void KeyboardStatusPane::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    refreshTimer_.reset(); // nobody sees the rows: no polling from here
}

void KeyboardStatusPane::refresh() {
    context_.inputMethodManager.updateCurrentInputMethod();
    context_.capsLockMonitor.refresh();
}

void KeyboardStatusPane::showInputMethod(const QString& name) {
    inputMethodRow_->setValue(shownInputMethodName(name), inputMethodColor);
}

void KeyboardStatusPane::showFramework() {
    const QString name = context_.inputMethodManager.frameworkName();
    frameworkRow_->setValue(name, ViewStyle::secondaryTextColor(palette()));
    frameworkRow_->setVisible(!name.isEmpty());
}

void KeyboardStatusPane::showCapsLock(bool isOn) {
    if (isOn)
        capsLockRow_->setValue(localized(QT_TRANSLATE_NOOP("Tavrin", "开启")), ViewStyle::systemGreen);
    else
        capsLockRow_->setValue(localized(QT_TRANSLATE_NOOP("Tavrin", "关闭")),
                               ViewStyle::secondaryTextColor(palette()));
}
