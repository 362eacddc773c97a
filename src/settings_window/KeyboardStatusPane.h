#pragma once

#include "settings_window/SettingsPaneContext.h"

#include <QWidget>
#include <memory>

class QLabel;
class RepeatingTimer;
class StatusRow;

// The "status" section: the current input method and the Caps Lock state, polled four times a second
// while the pane is on screen and following changes reported by anyone else; and the input-method
// framework in use, when the system has a choice of them; the session Tavrin runs in, and what it keeps
// Tavrin from; and where Tavrin
// needs its shell extension, whether it runs and, while it does not, how to get it running, in text the
// user can select and copy.
class KeyboardStatusPane : public QWidget {
    Q_OBJECT
public:
    static constexpr double refreshInterval = 0.25;

    explicit KeyboardStatusPane(const SettingsPaneContext& context, QWidget* parent = nullptr);
    ~KeyboardStatusPane() override;

    StatusRow& inputMethodRow() { return *inputMethodRow_; }
    StatusRow& capsLockRow() { return *capsLockRow_; }
    StatusRow& frameworkRow() { return *frameworkRow_; }
    StatusRow& sessionRow() { return *sessionRow_; }
    QLabel& sessionLimitation() { return *sessionLimitation_; }
    StatusRow& shellExtensionRow() { return *shellExtensionRow_; }
    QLabel& shellExtensionAdvice() { return *shellExtensionAdvice_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void refresh();
    void showInputMethod(const QString& name);
    void showCapsLock(bool isOn);
    void showFramework();
    void showShellExtension();

    SettingsPaneContext context_;
    StatusRow* inputMethodRow_;
    StatusRow* capsLockRow_;
    StatusRow* frameworkRow_;
    StatusRow* sessionRow_;
    QLabel* sessionLimitation_;
    StatusRow* shellExtensionRow_;
    QLabel* shellExtensionAdvice_;
    std::unique_ptr<RepeatingTimer> refreshTimer_;
};
