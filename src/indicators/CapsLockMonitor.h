#pragma once

#include <QObject>
#include <memory>

class CapsLockState;
class MainQueue;
class RepeatingTimer;

// Polls the global Caps Lock state four times a second and publishes only real flips.
class CapsLockMonitor : public QObject {
    Q_OBJECT
public:
    static constexpr double pollInterval = 0.25;

    // Starts polling at once; the first reading comes with the first tick.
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
