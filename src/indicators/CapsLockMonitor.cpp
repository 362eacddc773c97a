#include "indicators/CapsLockMonitor.h"

#include "platform/CapsLockState.h"
#include "platform/MainQueue.h"

CapsLockMonitor::CapsLockMonitor(CapsLockState& state, MainQueue& queue, QObject* parent)
    : QObject(parent), state_(state), queue_(queue) {
    startMonitoring();
}

CapsLockMonitor::~CapsLockMonitor() = default;

void CapsLockMonitor::startMonitoring() {
    // The timer belongs to the monitor, so a tick can never outlive it.
    timer_ = queue_.every(pollInterval, [this] { refresh(); });
}

void CapsLockMonitor::refresh() {
    const bool isOn = state_.isCapsLockOn();
    if (isOn == isCapsLockOn_)
        return;
    isCapsLockOn_ = isOn;
    Q_EMIT isCapsLockOnChanged(isOn);
}
