// Measures the time from a switch to the HUD painted on screen. For each switch it waits until the
// HUD area of the screen is back to its resting pixels (the HUD has hidden), switches to the next of
// <count> targets and polls that area until its pixels change. Prints one latency in milliseconds per
// line.
//
//   hud_latency <switches> <count>|caps <x> <y> <width> <height> [-- <command>...]
//
// Without a command a switch locks the next XKB group, or with `caps` flips the Caps Lock lock. With one, it
// runs `<command> <target number>` at a random moment (a framework that is polled answers sooner or later
// depending on it); the clock then starts as the command starts, so the times include starting it: they are
// upper bounds.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

std::vector<char> capture(Display* display, int x, int y, int width, int height) {
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, width, height, AllPlanes, ZPixmap);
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

bool runSwitch(char** command, int target) {
    std::vector<char*> arguments;
    for (char** word = command; *word != nullptr; ++word)
        arguments.push_back(*word);
    std::string number = std::to_string(target);
    arguments.push_back(number.data());
    arguments.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        execvp(arguments[0], arguments.data());
        _exit(127);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
} // namespace

int main(int argc, char** argv) {
    const bool hasCommand = argc > 8 && std::strcmp(argv[7], "--") == 0;
    if (argc != 7 && !hasCommand) {
        std::fprintf(stderr, "usage: %s <switches> <count>|caps <x> <y> <width> <height> [-- <command>...]\n",
                     argv[0]);
        return 2;
    }
    const int switches = std::atoi(argv[1]);
    const bool capsLock = std::strcmp(argv[2], "caps") == 0;
    const int groups = capsLock ? 2 : std::atoi(argv[2]);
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
    int group = capsLock ? int((state.locked_mods & LockMask) != 0) : int(state.locked_group);
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> moment(0, 500);
    for (int i = 0; i < switches; ++i) {
        if (!waitUntil(display, x, y, width, height, resting, true, 10)) {
            std::fprintf(stderr, "%s: the HUD did not hide\n", argv[0]);
            return 1;
        }
        group = (group + 1) % groups;
        if (hasCommand)
            std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
        const auto switched = Clock::now();
        if (hasCommand && !runSwitch(argv + 8, group)) {
            std::fprintf(stderr, "%s: the switch to target %d failed\n", argv[0], group);
            return 1;
        }
        if (!hasCommand) {
            if (capsLock)
                XkbLockModifiers(display, XkbUseCoreKbd, LockMask, group ? LockMask : 0);
            else
                XkbLockGroup(display, XkbUseCoreKbd, static_cast<unsigned>(group));
            XFlush(display);
        }
        if (!waitUntil(display, x, y, width, height, resting, false, 5)) {
            std::fprintf(stderr, "%s: no HUD appeared for target %d\n", argv[0], group);
            return 1;
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - switched).count();
        std::printf("%.3f\n", ms);
        std::fflush(stdout);
    }
    XCloseDisplay(display);
    return 0;
}
