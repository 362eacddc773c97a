// Measures the time from an XKB group lock to the HUD painted on screen. For each switch it waits
// until the HUD area of the screen is back to its resting pixels (the HUD has hidden), locks the next
// group and polls that area until its pixels change. Prints one latency in milliseconds per line.
//
//   hud_latency <switches> <group count> <x> <y> <width> <height>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

std::vector<char> capture(Display* display, int x, int y, int width, int height) {
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, width, height, AllPlanes,
                              ZPixmap);
    if (image == nullptr)
        return {};
    std::vector<char> pixels(image->data, image->data + image->bytes_per_line * image->height);
    XDestroyImage(image);
    return pixels;
}

bool waitUntil(Display* display, int x, int y, int width, int height, const std::vector<char>& pixels,
               bool equal, double timeoutSeconds) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (Clock::now() < deadline) {
        if ((capture(display, x, y, width, height) == pixels) == equal)
            return true;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: %s <switches> <group count> <x> <y> <width> <height>\n", argv[0]);
        return 2;
    }
    const int switches = std::atoi(argv[1]);
    const int groups = std::atoi(argv[2]);
    const int x = std::atoi(argv[3]), y = std::atoi(argv[4]);
    const int width = std::atoi(argv[5]), height = std::atoi(argv[6]);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr || groups < 2 || switches < 1 || width < 1 || height < 1) {
        std::fprintf(stderr, "%s: bad arguments or no display\n", argv[0]);
        return 2;
    }
    const std::vector<char> resting = capture(display, x, y, width, height);
    XkbStateRec state{};
    XkbGetState(display, XkbUseCoreKbd, &state);
    int group = state.locked_group;
    for (int i = 0; i < switches; ++i) {
        if (!waitUntil(display, x, y, width, height, resting, true, 10)) {
            std::fprintf(stderr, "%s: the HUD did not hide\n", argv[0]);
            return 1;
        }
        group = (group + 1) % groups;
        const auto locked = Clock::now();
        XkbLockGroup(display, XkbUseCoreKbd, static_cast<unsigned>(group));
        XFlush(display);
        if (!waitUntil(display, x, y, width, height, resting, false, 5)) {
            std::fprintf(stderr, "%s: no HUD appeared for group %d\n", argv[0], group);
            return 1;
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - locked).count();
        std::printf("%.3f\n", ms);
        std::fflush(stdout);
    }
    XCloseDisplay(display);
    return 0;
}
