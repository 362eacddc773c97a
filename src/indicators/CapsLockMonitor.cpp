#include "indicators/CapsLockMonitor.h"

#include "platform/CapsLockState.h"
#include "platform/MainQueue.h"

#include <QPointer>

CapsLockMonitor::CapsLockMonitor(CapsLockState& state, MainQueue& queue, QObject* parent)
    : QObject(parent), state_(state), queue_(queue) {
    startMonitoring();
}

CapsLockMonitor::~CapsLockMonitor() = default;

void CapsLockMonitor::startMonitoring() {
    if (!state_.announcesChanges()) {
        // The timer belongs to the monitor, so a tick can never outlive it.
        timer_ = queue_.every(pollInterval, [this] { refresh(); });
        return;
    }
    connect(&state_, &CapsLockState::capsLockChanged, this, &CapsLockMonitor::refresh);
    // Read when a poll would first have read it, so a state already on shows the same at start-up.
    queue_.after(pollInterval, [monitor = QPointer(this)] {
        if (monitor)
            monitor->refresh();
    });
}

void CapsLockMonitor::refresh() {
    const bool isOn = state_.isCapsLockOn();
    if (isOn == isCapsLockOn_)
        return;
    isCapsLockOn_ = isOn;
    Q_EMIT isCapsLockOnChanged(isOn);
}
