// Presses and releases one key through KWin's fake-input protocol, as a remote-input tool does, for
// the KDE desktop tests: `tavrin_kwin_fake_key <linux key code>` (58 is Caps Lock).
#include "fake-input-client-protocol.h"

#include <wayland-client.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
org_kde_kwin_fake_input* fakeInput = nullptr;

// Runs for each global the compositor announces, during the first roundtrip in main. The version
// is checked first because binding a higher version than the one announced is a protocol error,
// and keyboard_key exists only from version 4.
void global(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
    if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4)
        fakeInput = static_cast<org_kde_kwin_fake_input*>(
            wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4));
}

// Does nothing, but has to be there: libwayland aborts on a listener entry that is null.
void globalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener registryListener{global, globalRemove};
} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tavrin_kwin_fake_key <linux key code>\n");
        return 2;
    }
    const uint32_t key = uint32_t(std::strtoul(argv[1], nullptr, 10));
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "no Wayland display\n");
        return 1;
    }
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, nullptr);
    // Waits until the announcements have been dispatched; before that fakeInput is null even where
    // KWin offers the protocol.
    wl_display_roundtrip(display);
    if (!fakeInput) {
        std::fprintf(stderr, "the compositor offers no org_kde_kwin_fake_input version 4\n");
        return 1;
    }
    // Goes before the key, as KWin ignores fake input from a client that has not authenticated.
    org_kde_kwin_fake_input_authenticate(fakeInput, "Tavrin tests", "press a key");
    org_kde_kwin_fake_input_keyboard_key(fakeInput, key, WL_KEYBOARD_KEY_STATE_PRESSED);
    org_kde_kwin_fake_input_keyboard_key(fakeInput, key, WL_KEYBOARD_KEY_STATE_RELEASED);
    // The requests above are only buffered. This sends them and waits until the compositor has
    // handled them; disconnecting straight away could lose the key. A negative result means the
    // connection failed.
    const int result = wl_display_roundtrip(display);
    org_kde_kwin_fake_input_destroy(fakeInput);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return result < 0 ? 1 : 0;
}
