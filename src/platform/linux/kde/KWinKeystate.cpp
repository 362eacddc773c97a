/*
 * Keeps a Caps Lock flag in step with the key state events KWin sends over Wayland. The
 * constructor binds the global, attaches the listener and asks for the current states; each event
 * then reaches handleStateChanged(), which signals real changes only. The proxy is let go on
 * disconnection or destruction, whichever comes first.
 */
#include "platform/linux/kde/KWinKeystate.h"

#include "platform/linux/wayland/WaylandConnection.h"

#include "keystate-client-protocol.h"

const org_kde_kwin_keystate_listener KWinKeystate::listener{&KWinKeystate::handleStateChanged};

KWinKeystate::KWinKeystate(WaylandConnection& wayland, QObject* parent)
    : CapsLockState(parent), wayland_(wayland) {
    // Until KWin has listed its globals, a missing keystate is no refusal yet.
    wayland_.awaitGlobals();
    keystate_ = wayland_.bind<org_kde_kwin_keystate>(&org_kde_kwin_keystate_interface, 4);
    if (!keystate_)
        return;
    org_kde_kwin_keystate_add_listener(keystate_, &listener, this);
    org_kde_kwin_keystate_fetchStates(keystate_);
    wayland_.flush();
    // A dead connection's proxies may only be destroyed; the last state known stays.
    connect(&wayland_, &WaylandConnection::disconnected, this, &KWinKeystate::release);
}

KWinKeystate::~KWinKeystate() {
    release();
}

void KWinKeystate::handleStateChanged(void* data, org_kde_kwin_keystate*, uint32_t key, uint32_t state) {
    auto* self = static_cast<KWinKeystate*>(data);
    const bool isOn = state == ORG_KDE_KWIN_KEYSTATE_STATE_LOCKED;
    // Other lock keys and repeats of the known state end here, so the reply to fetchStates signals
    // nothing when Caps Lock is off.
    if (key != ORG_KDE_KWIN_KEYSTATE_KEY_CAPSLOCK || isOn == self->isOn_)
        return;
    self->isOn_ = isOn;
    Q_EMIT self->capsLockChanged();
}

void KWinKeystate::release() {
    if (!keystate_)
        return;
    // The destroy request needs a live connection and a bound version that has it; otherwise only
    // the client's proxy is freed.
    if (wayland_.isConnected() &&
        org_kde_kwin_keystate_get_version(keystate_) >= ORG_KDE_KWIN_KEYSTATE_DESTROY_SINCE_VERSION)
        org_kde_kwin_keystate_destroy(keystate_);
    else
        wl_proxy_destroy(reinterpret_cast<wl_proxy*>(keystate_));
    keystate_ = nullptr;
}
