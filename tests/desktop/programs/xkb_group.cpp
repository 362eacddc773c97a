// Prints the locked XKB keyboard group of the display in $DISPLAY; given a group index, first locks
// that group the way a layout switcher does. xdotool cannot do this: it only switches groups briefly
// while it types.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: %s [group index to lock, 0-3]\n", argv[0]);
        return 2;
    }
    long group = -1;
    if (argc == 2) {
        char* end = nullptr;
        group = std::strtol(argv[1], &end, 10);
        if (*argv[1] == '\0' || *end != '\0' || group < 0 || group > 3) {
            std::fprintf(stderr, "%s: not a group index: %s\n", argv[0], argv[1]);
            return 2;
        }
    }
    int event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion, reason = 0;
    Display* display = XkbOpenDisplay(nullptr, &event, &error, &major, &minor, &reason);
    if (display == nullptr) {
        std::fprintf(stderr, "%s: cannot open the display with XKB (reason %d)\n", argv[0], reason);
        return 1;
    }
    if (group >= 0 && !XkbLockGroup(display, XkbUseCoreKbd, static_cast<unsigned>(group))) {
        std::fprintf(stderr, "%s: the server refused the group lock\n", argv[0]);
        XCloseDisplay(display);
        return 1;
    }
    XkbStateRec state{};
    XkbGetState(display, XkbUseCoreKbd, &state); // a round trip: any lock is done when this returns
    std::printf("%d\n", state.locked_group);
    XCloseDisplay(display);
    return 0;
}
