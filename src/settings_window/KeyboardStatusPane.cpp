/*
 * Shows live state in a card of rows and keeps it current in two ways. Signals from the input
 * method manager, the Caps Lock monitor and the optional shell extension call the show functions,
 * which write the rows. While the pane is visible, a timer also asks the first two sources to read
 * their state again. The constructor fills each row once before it connects the signals, because a
 * signal reports only later changes. Rows and advice that do not apply are hidden, not removed.
 */
#include "settings_window/KeyboardStatusPane.h"

#include "indicators/CapsLockMonitor.h"
#include "input_sources/DisplayName.h"
#include "input_sources/InputMethodManager.h"
#include "platform/Localized.h"
#include "platform/MainQueue.h"
#include "platform/ShellExtension.h"
#include "settings_window/GlassCard.h"
#include "settings_window/SettingsSection.h"
#include "settings_window/StatusRow.h"
#include "windows/ViewStyle.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
// Used both when the row is created and on each later update, so the row's colour stays the same.
const QColor inputMethodColor = QColor::fromRgbF(0.00f, 0.58f, 0.62f);
}

KeyboardStatusPane::KeyboardStatusPane(const SettingsPaneContext& context, QWidget* parent)
    : QWidget(parent), context_(context),
      inputMethodRow_(new StatusRow(QT_TRANSLATE_NOOP("Tavrin", "当前输入法"), QString(), inputMethodColor)),
      capsLockRow_(new StatusRow(QT_TRANSLATE_NOOP("Tavrin", "大小写状态"), QString(), QColor())),
      frameworkRow_(new StatusRow(QT_TRANSLATE_NOOP("Tavrin", "输入法框架"), QString(), QColor())),
      sessionRow_(new StatusRow(QT_TRANSLATE_NOOP("Tavrin", "会话"), QString(), QColor())),
      sessionLimitation_(new QLabel),
      shellExtensionRow_(new StatusRow(QT_TRANSLATE_NOOP("Tavrin", "GNOME Shell 扩展"), QString(), QColor())),
      shellExtensionAdvice_(new QLabel) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(42);
    // The rows and labels are created without a parent, and Qt shows a parentless widget as a
    // window of its own when it is made visible. They therefore go into the card before any of the
    // setVisible() calls below.
    layout->addWidget(new SettingsSection(
        QStringLiteral("keyboard.badge.eye"), ViewStyle::systemOrange,
        QT_TRANSLATE_NOOP("Tavrin", "当前状态"),
        new GlassCard(150, {inputMethodRow_, capsLockRow_, frameworkRow_, sessionRow_, sessionLimitation_,
                            shellExtensionRow_, shellExtensionAdvice_})));
    for (QLabel* advice : {sessionLimitation_, shellExtensionAdvice_}) {
        // Plain text makes the label show its content literally. The advice can include a failure
        // message that comes from the extension, and markup in it would otherwise be interpreted.
        advice->setTextFormat(Qt::PlainText);
        advice->setWordWrap(true);
        advice->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        advice->setFont(ViewStyle::systemFont(14, QFont::Normal));
        ViewStyle::setTextColor(*advice, ViewStyle::secondaryTextColor(palette()));
    }

    showInputMethod(context_.inputMethodManager.currentInputMethod());
    showCapsLock(context_.capsLockMonitor.isCapsLockOn());
    showFramework();
    sessionRow_->setValue(context_.sessionName, ViewStyle::secondaryTextColor(palette()));
    sessionRow_->setVisible(!context_.sessionName.isEmpty());
    if (context_.sessionLimitation)
        sessionLimitation_->setText(localized(context_.sessionLimitation));
    // The limitation is a note to the session row, so it needs both a name and a text. With a name
    // and a null limitation only the row shows; with an empty name both stay hidden, even if a
    // limitation text was set.
    sessionLimitation_->setVisible(!context_.sessionName.isEmpty() && context_.sessionLimitation);
    showShellExtension();
    // The extension pointer may be null, and then there is nothing to connect to;
    // showShellExtension() has already hidden its row and advice.
    if (context_.shellExtension)
        connect(context_.shellExtension, &ShellExtension::stateChanged, this,
                &KeyboardStatusPane::showShellExtension);
    // Passing `this` as the receiver lets Qt drop these connections when the pane is destroyed.
    // The manager and the monitor are held by reference and do not belong to the pane.
    connect(&context_.inputMethodManager, &InputMethodManager::frameworkChanged, this,
            &KeyboardStatusPane::showFramework);
    connect(&context_.inputMethodManager, &InputMethodManager::currentInputMethodChanged, this,
            &KeyboardStatusPane::showInputMethod);
    connect(&context_.capsLockMonitor, &CapsLockMonitor::isCapsLockOnChanged, this,
            &KeyboardStatusPane::showCapsLock);
}

// Defaulted here because the header only declares RepeatingTimer, and unique_ptr needs the
// complete type where it destroys one.
KeyboardStatusPane::~KeyboardStatusPane() = default;

void KeyboardStatusPane::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A timer that exists means polling is already under way, so a further show event neither
    // refreshes again nor restarts the interval.
    if (refreshTimer_)
        return;
    // Reads the state at once; otherwise the rows could be out of date until the first tick, a
    // quarter of a second later.
    refresh();
    refreshTimer_ = context_.mainQueue.every(refreshInterval, [this] { refresh(); });
}

void KeyboardStatusPane::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    refreshTimer_.reset(); // nobody sees the rows: no polling from here
}

// Writes no row itself. It asks the two sources to update, and their change signals lead to
// showInputMethod() and showCapsLock(). The framework and the shell extension are not polled;
// their rows rely on signals alone.
void KeyboardStatusPane::refresh() {
    context_.inputMethodManager.updateCurrentInputMethod();
    context_.capsLockMonitor.refresh();
}

void KeyboardStatusPane::showInputMethod(const QString& name) {
    inputMethodRow_->setValue(shownInputMethodName(name), inputMethodColor);
}

// Takes no argument and reads the name from the manager, so the same function serves the first
// fill and the signal. An empty name hides the row, and a later non-empty one brings it back.
void KeyboardStatusPane::showFramework() {
    const QString name = context_.inputMethodManager.frameworkName();
    frameworkRow_->setValue(name, ViewStyle::secondaryTextColor(palette()));
    frameworkRow_->setVisible(!name.isEmpty());
}

// Sets visibility first, so that a null extension hides both widgets before the early return and
// is never dereferenced. The row shows for every state, the advice only for those that call for
// action: disabled shows both, active just the row.
void KeyboardStatusPane::showShellExtension() {
    const ShellExtension* extension = context_.shellExtension;
    shellExtensionRow_->setVisible(extension != nullptr);
    shellExtensionAdvice_->setVisible(extension != nullptr &&
                                      extension->state() != ShellExtension::State::active &&
                                      extension->state() != ShellExtension::State::unknown);
    if (!extension)
        return;
    // Kept out of the translated texts, so the command reads the same in every language. It is
    // joined in as a line of its own, which makes it easy to select and copy.
    const QString enableCommand = QStringLiteral("gnome-extensions enable ") + extension->uuid();
    const QString purpose = localized(
        QT_TRANSLATE_NOOP("Tavrin", "Tavrin 通过它的 GNOME Shell 扩展跟随当前应用、输入源和大小写锁定。"));
    const QString afterwards =
        localized(QT_TRANSLATE_NOOP("Tavrin", "启用后 Tavrin 立即开始跟随，无需重新启动。"));
    // The unknown and active cases leave the advice text as it was, since the label is hidden
    // then. Every other case sets a new text, so an earlier state's advice does not reappear.
    switch (extension->state()) {
    case ShellExtension::State::unknown:
        shellExtensionRow_->setValue(localized(QT_TRANSLATE_NOOP("Tavrin", "正在检查…")),
                                     ViewStyle::secondaryTextColor(palette()));
        break;
    case ShellExtension::State::active:
        shellExtensionRow_->setValue(localized(QT_TRANSLATE_NOOP("Tavrin", "已启用")),
                                     ViewStyle::systemGreen);
        break;
    case ShellExtension::State::disabled:
        shellExtensionRow_->setValue(localized(QT_TRANSLATE_NOOP("Tavrin", "已安装，未启用")),
                                     ViewStyle::systemOrange);
        shellExtensionAdvice_->setText(
            QStringList{purpose, localized(QT_TRANSLATE_NOOP("Tavrin", "在终端中运行以下命令启用它：")),
                        enableCommand, afterwards}
                .join(u'\n'));
        break;
    case ShellExtension::State::notInstalled:
        shellExtensionRow_->setValue(localized(QT_TRANSLATE_NOOP("Tavrin", "未安装")),
                                     ViewStyle::systemOrange);
        // The same four parts as for a disabled extension, with the installation step leading up
        // to the command.
        shellExtensionAdvice_->setText(QStringList{
            purpose,
            localized(QT_TRANSLATE_NOOP(
                "Tavrin", "GNOME Shell 没有找到它：请随 Tavrin 一起安装它。在 Wayland 上，新安装的扩展"
                          "要在下次登录后才会被看到。然后在终端中运行以下命令启用它：")),
            enableCommand, afterwards}
                                           .join(u'\n'));
        break;
    case ShellExtension::State::outOfDate:
        shellExtensionRow_->setValue(localized(QT_TRANSLATE_NOOP("Tavrin", "不支持此版本的 GNOME Shell")),
                                     ViewStyle::systemOrange);
        // Leaves out the command and the closing line about enabling, because enabling does not
        // help with an unsupported Shell version.
        shellExtensionAdvice_->setText(QStringList{
            purpose,
            localized(QT_TRANSLATE_NOOP(
                "Tavrin", "这个 Tavrin 的扩展不认识正在运行的 GNOME Shell 版本，所以 Shell 不会运行它，"
                          "启用它也无济于事。请把 Tavrin 更新到支持此 GNOME Shell 的版本，然后重新登录。"))}
                                           .join(u'\n'));
        break;
    case ShellExtension::State::failed:
        shellExtensionRow_->setValue(localized(QT_TRANSLATE_NOOP("Tavrin", "出错")), ViewStyle::systemRed);
        // Three lines: the purpose, the translated lead-in with the extension's own failure text
        // appended as it is, and what to do next.
        shellExtensionAdvice_->setText(QStringList{
            purpose,
            localized(QT_TRANSLATE_NOOP("Tavrin", "GNOME Shell 运行它时出错：")) + extension->failure(),
            localized(QT_TRANSLATE_NOOP(
                "Tavrin", "请把这段文字连同 Tavrin 的版本一起报告给我们。重新登录后 Shell 会再试一次。"))}
                                           .join(u'\n'));
        break;
    }
}

// Called with the monitor's value from the constructor and then by its signal. The off colour is
// taken from the pane's palette at each call, while the on colour is fixed.
void KeyboardStatusPane::showCapsLock(bool isOn) {
    if (isOn)
        capsLockRow_->setValue(localized(QT_TRANSLATE_NOOP("Tavrin", "开启")), ViewStyle::systemGreen);
    else
        capsLockRow_->setValue(localized(QT_TRANSLATE_NOOP("Tavrin", "关闭")),
                               ViewStyle::secondaryTextColor(palette()));
}
