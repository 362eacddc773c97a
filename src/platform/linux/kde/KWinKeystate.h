#pragma once

#include "platform/CapsLockState.h"

class WaylandConnection;
struct org_kde_kwin_keystate;

// Caps Lock as KWin tells it through its org_kde_kwin_keystate Wayland protocol: KWin sends the state
// of the lock keys on request and at every change, so nothing polls it.
class KWinKeystate : public CapsLockState {
    Q_OBJECT
public:
    // Binds the protocol on `wayland`, which must outlive this; check isAvailable() afterwards.
    explicit KWinKeystate(WaylandConnection& wayland, QObject* parent = nullptr);
    ~KWinKeystate() override;

    bool isAvailable() const { return keystate_ != nullptr; }
    bool isCapsLockOn() const override { return isOn_; }
    bool announcesChanges() const override { return true; }

private:
    static const struct org_kde_kwin_keystate_listener listener;
    static void handleStateChanged(void* data, org_kde_kwin_keystate* keystate, uint32_t key, uint32_t state);
    void release();

    WaylandConnection& wayland_;
    org_kde_kwin_keystate* keystate_ = nullptr;
    bool isOn_ = false;
};
