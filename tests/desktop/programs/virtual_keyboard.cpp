// A keyboard for a headless wlroots compositor, which has none of its own: a zwp_virtual_keyboard_v1
// with an XKB keymap of several layouts, compiled by libxkbcommon as a compositor compiles its own, for
// the sway desktop tests. `tavrin_virtual_keyboard <layouts> [<fd>]` ("us,de,ru"): writes "ready" to the
// descriptor <fd> (else to standard output) once the compositor has the keymap, and stays until killed.
#include "virtual-keyboard-unstable-v1-client-protocol.h"

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

namespace {
wl_seat* seat = nullptr;
zwp_virtual_keyboard_manager_v1* manager = nullptr;

void global(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !seat)
        seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
        manager = static_cast<zwp_virtual_keyboard_manager_v1*>(
            wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
}

void globalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener registryListener{global, globalRemove};

// The keymap as text in a memory file, as the protocol takes it (the size counts the final NUL).
int keymapFile(const char* layouts, uint32_t& size) {
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const xkb_rule_names names{nullptr, nullptr, layouts, nullptr, nullptr};
    xkb_keymap* keymap =
        context ? xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS) : nullptr;
    char* text = keymap ? xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1) : nullptr;
    int fd = -1;
    if (text) {
        size = uint32_t(std::strlen(text) + 1);
        fd = memfd_create("tavrin-keymap", MFD_CLOEXEC);
        if (fd >= 0 && write(fd, text, size) != ssize_t(size)) {
            close(fd);
            fd = -1;
        }
    }
    std::free(text);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    return fd;
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: tavrin_virtual_keyboard <layouts> [<fd>]\n");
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
    if (!seat || !manager) {
        std::fprintf(stderr, "the compositor offers no wl_seat or no zwp_virtual_keyboard_manager_v1\n");
        return 1;
    }
    uint32_t size = 0;
    const int keymap = keymapFile(argv[1], size);
    if (keymap < 0) {
        std::fprintf(stderr, "libxkbcommon compiled no keymap of the layouts %s\n", argv[1]);
        return 1;
    }
    zwp_virtual_keyboard_v1* keyboard =
        zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(manager, seat);
    zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, keymap, size);
    close(keymap);
    if (wl_display_roundtrip(display) < 0) {
        std::fprintf(stderr, "the compositor refused the virtual keyboard\n");
        return 1;
    }
    const int ready = argc == 3 ? std::atoi(argv[2]) : STDOUT_FILENO;
    if (write(ready, "ready\n", 6) != 6)
        return 1;
    if (ready != STDOUT_FILENO)
        close(ready);
    while (wl_display_dispatch(display) >= 0) {
    }
    return 0;
}
