#pragma once

#include <QObject>
#include <memory>

class CapsLockState;
class MainQueue;
class RepeatingTimer;

// Follows the global Caps Lock state and publishes only real flips. A state that announces its changes
// is read when it does; any other is polled four times a second.
class CapsLockMonitor : public QObject {
    Q_OBJECT
public:
    static constexpr double pollInterval = 0.25;

    // Starts at once; the first reading comes one poll interval later, announced state or not.
    CapsLockMonitor(CapsLockState& state, MainQueue& queue, QObject* parent = nullptr);
    ~CapsLockMonitor() override;

    bool isCapsLockOn() const { return isCapsLockOn_; }
    void refresh();

Q_SIGNALS:
    void isCapsLockOnChanged(bool isOn);

private:
    void startMonitoring();

    CapsLockState& state_;
    MainQueue& queue_;
    bool isCapsLockOn_ = false;
    std::unique_ptr<RepeatingTimer> timer_;
};
