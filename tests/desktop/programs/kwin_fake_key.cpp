// Presses and releases one key, or clicks at a place, through KWin's fake-input protocol, as a
// remote-input tool does, for the KDE desktop tests: `tavrin_kwin_fake_key <linux key code>` (58 is
// Caps Lock), `tavrin_kwin_fake_key click <x> <y>` (the left button, in logical coordinates).
#include "fake-input-client-protocol.h"

#include <wayland-client.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <linux/input-event-codes.h>
#include <unistd.h>

namespace {
org_kde_kwin_fake_input* fakeInput = nullptr;

void global(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
    if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4)
        fakeInput = static_cast<org_kde_kwin_fake_input*>(
            wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4));
}

void globalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener registryListener{global, globalRemove};
} // namespace

int main(int argc, char** argv) {
    const bool isClick = argc == 4 && std::strcmp(argv[1], "click") == 0;
    if (argc != 2 && !isClick) {
        std::fprintf(stderr, "usage: tavrin_kwin_fake_key <linux key code> | click <x> <y>\n");
        return 2;
    }
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "no Wayland display\n");
        return 1;
    }
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, nullptr);
    wl_display_roundtrip(display);
    if (!fakeInput) {
        std::fprintf(stderr, "the compositor offers no org_kde_kwin_fake_input version 4\n");
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(fakeInput, "Tavrin tests", "press a key");
    if (isClick) {
        org_kde_kwin_fake_input_pointer_motion_absolute(fakeInput, wl_fixed_from_double(std::atof(argv[2])),
                                                        wl_fixed_from_double(std::atof(argv[3])));
        // The fake pointer is the session's first: clients bind their wl_pointer only once KWin has
        // announced it, and a button before that reaches nobody.
        wl_display_roundtrip(display);
        usleep(300000);
        org_kde_kwin_fake_input_button(fakeInput, BTN_LEFT, WL_POINTER_BUTTON_STATE_PRESSED);
        org_kde_kwin_fake_input_button(fakeInput, BTN_LEFT, WL_POINTER_BUTTON_STATE_RELEASED);
    } else {
        const uint32_t key = uint32_t(std::strtoul(argv[1], nullptr, 10));
        org_kde_kwin_fake_input_keyboard_key(fakeInput, key, WL_KEYBOARD_KEY_STATE_PRESSED);
        org_kde_kwin_fake_input_keyboard_key(fakeInput, key, WL_KEYBOARD_KEY_STATE_RELEASED);
    }
    const int result = wl_display_roundtrip(display);
    org_kde_kwin_fake_input_destroy(fakeInput);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return result < 0 ? 1 : 0;
}
