// Measures the time from a switch to the HUD painted. For each switch it waits until the HUD has
// hidden, switches to the next of <count> targets and watches until the HUD shows. Prints one line per
// switch: the latency in milliseconds, with --window the milliseconds until the HUD's window mapped,
// and the wall-clock time (Unix seconds) the HUD was seen painted, to match with a bus monitor's.
//
//   hud_latency <switches> <count>|caps <watch> [<switch>]
//
// With `caps` in place of a count, a switch flips the Caps Lock lock.
// <watch> is what tells that the HUD is on screen:
//   --region <x> <y> <width> <height>   that area of the root window changes from its resting pixels;
//   --window                            an override-redirect window maps and shows new pixels. Rootless
//                                       Xwayland refuses to read the root window, so there the HUD's
//                                       own window is read.
// <switch> is how to switch:
//   (nothing)                           lock the next XKB group (or flip Caps Lock);
//   --dbus <destination> <path> <interface> <method>
//                                       call the method with the target number (uint32) on the session
//                                       bus; the clock starts as the call is sent;
//   -- <command>...                     run `<command> <target number>` at a random moment (a framework
//                                       that is polled answers sooner or later depending on it); the
//                                       clock starts as the command starts, so the times include
//                                       starting it: they are upper bounds.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <systemd/sd-bus.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;
using Pixels = std::vector<char>;

// A window that unmaps while it is read answers BadMatch; that read counts as empty.
bool readFailed = false;
int rememberFailure(Display*, XErrorEvent*) {
    readFailed = true;
    return 0;
}

Pixels capture(Display* display, Window window, int x, int y, int width, int height) {
    readFailed = false;
    XImage* image = XGetImage(display, window, x, y, width, height, AllPlanes, ZPixmap);
    if (image == nullptr || readFailed) {
        if (image != nullptr)
            XDestroyImage(image);
        return {};
    }
    Pixels pixels(image->data, image->data + image->bytes_per_line * image->height);
    XDestroyImage(image);
    return pixels;
}

bool pollUntil(double timeoutSeconds, auto&& condition) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (Clock::now() < deadline) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

class HUDWatcher {
public:
    virtual ~HUDWatcher() = default;
    virtual bool waitHidden(double timeoutSeconds) = 0;
    virtual bool waitShown(double timeoutSeconds) = 0;
    // When the shown HUD's window was seen mapping, where the watcher sees windows.
    virtual std::optional<Clock::time_point> mappedAt() const { return std::nullopt; }
};

// A strip of the root window where the HUD appears: the plate covers it as soon as it is painted.
class RegionWatcher : public HUDWatcher {
public:
    RegionWatcher(Display* display, int x, int y, int width, int height)
        : display_(display), x_(x), y_(y), width_(width), height_(height), resting_(read()) {}

    bool waitHidden(double timeoutSeconds) override {
        return pollUntil(timeoutSeconds, [&] { return read() == resting_; });
    }
    bool waitShown(double timeoutSeconds) override {
        return pollUntil(timeoutSeconds, [&] { return read() != resting_; });
    }

private:
    Pixels read() { return capture(display_, DefaultRootWindow(display_), x_, y_, width_, height_); }

    Display* display_;
    int x_, y_, width_, height_;
    Pixels resting_;
};

// The first override-redirect window that maps is taken for the HUD. A shown HUD counts once a strip
// across its middle holds pixels and they differ from the last show's: a window mapped again may still
// hold its old picture until it repaints, and consecutive targets have different names.
class WindowWatcher : public HUDWatcher {
public:
    explicit WindowWatcher(Display* display) : display_(display) {
        XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
        XSync(display_, False);
    }

    bool waitHidden(double timeoutSeconds) override {
        return pollUntil(timeoutSeconds, [&] {
            readEvents();
            return !mapped_;
        });
    }

    bool waitShown(double timeoutSeconds) override {
        return pollUntil(timeoutSeconds, [&] {
            readEvents();
            if (!mapped_)
                return false;
            Pixels pixels = readMiddle();
            if (pixels.empty() || pixels == lastShown_ || !hasContent(pixels))
                return false;
            lastShown_ = std::move(pixels);
            return true;
        });
    }

    std::optional<Clock::time_point> mappedAt() const override { return mappedAt_; }

private:
    void readEvents() {
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == MapNotify && event.xmap.override_redirect &&
                (hud_ == None || hud_ == event.xmap.window)) {
                hud_ = event.xmap.window;
                mapped_ = true;
                mappedAt_ = Clock::now();
            } else if (event.type == UnmapNotify && event.xunmap.window == hud_) {
                mapped_ = false;
            } else if (event.type == DestroyNotify && event.xdestroywindow.window == hud_) {
                hud_ = None;
                mapped_ = false;
            }
        }
    }

    Pixels readMiddle() {
        XWindowAttributes attributes{};
        readFailed = false;
        if (!XGetWindowAttributes(display_, hud_, &attributes) || readFailed || attributes.height < 1)
            return {};
        const int strip = std::min(attributes.height, 6);
        return capture(display_, hud_, 0, (attributes.height - strip) / 2, attributes.width, strip);
    }

    static bool hasContent(const Pixels& pixels) {
        for (char byte : pixels)
            if (byte != 0)
                return true;
        return false;
    }

    Display* display_;
    Window hud_ = None;
    bool mapped_ = false;
    Clock::time_point mappedAt_;
    Pixels lastShown_;
};

class Switcher {
public:
    virtual ~Switcher() = default;
    // Switches to `target`; returns the moment the switch was made, or nothing when it failed.
    virtual std::optional<Clock::time_point> switchTo(int target) = 0;
};

class XkbGroupSwitcher : public Switcher {
public:
    explicit XkbGroupSwitcher(Display* display) : display_(display) {}
    std::optional<Clock::time_point> switchTo(int target) override {
        const auto switched = Clock::now();
        XkbLockGroup(display_, XkbUseCoreKbd, static_cast<unsigned>(target));
        XFlush(display_);
        return switched;
    }

private:
    Display* display_;
};

class CapsLockSwitcher : public Switcher {
public:
    explicit CapsLockSwitcher(Display* display) : display_(display) {}
    std::optional<Clock::time_point> switchTo(int target) override {
        const auto switched = Clock::now();
        XkbLockModifiers(display_, XkbUseCoreKbd, LockMask, target ? LockMask : 0);
        XFlush(display_);
        return switched;
    }

private:
    Display* display_;
};

class DBusSwitcher : public Switcher {
public:
    DBusSwitcher(sd_bus* bus, char** call) : bus_(bus), call_(call) {}
    ~DBusSwitcher() override { sd_bus_unref(bus_); }
    std::optional<Clock::time_point> switchTo(int target) override {
        sd_bus_error error = SD_BUS_ERROR_NULL;
        const auto switched = Clock::now();
        const int result = sd_bus_call_method(bus_, call_[0], call_[1], call_[2], call_[3], &error, nullptr,
                                              "u", static_cast<std::uint32_t>(target));
        sd_bus_error_free(&error);
        return result < 0 ? std::nullopt : std::optional(switched);
    }

private:
    sd_bus* bus_;
    char** call_;
};

class CommandSwitcher : public Switcher {
public:
    explicit CommandSwitcher(char** command) : command_(command), random_(std::random_device{}()) {}
    std::optional<Clock::time_point> switchTo(int target) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(moment_(random_)));
        std::vector<char*> arguments;
        for (char** word = command_; *word != nullptr; ++word)
            arguments.push_back(*word);
        std::string number = std::to_string(target);
        arguments.push_back(number.data());
        arguments.push_back(nullptr);
        const auto switched = Clock::now();
        const pid_t child = fork();
        if (child == 0) {
            execvp(arguments[0], arguments.data());
            _exit(127);
        }
        int status = 0;
        if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0)
            return switched;
        return std::nullopt;
    }

private:
    char** command_;
    std::mt19937 random_;
    std::uniform_int_distribution<int> moment_{0, 500};
};

int usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s <switches> <count>|caps (--region <x> <y> <width> <height> | --window)\n"
                 "       [--dbus <destination> <path> <interface> <method> | -- <command>...]\n",
                 program);
    return 2;
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 4)
        return usage(argv[0]);
    const int switches = std::atoi(argv[1]);
    const bool capsLock = std::strcmp(argv[2], "caps") == 0;
    const int count = capsLock ? 2 : std::atoi(argv[2]);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr || count < 2 || switches < 1) {
        std::fprintf(stderr, "%s: bad arguments or no display\n", argv[0]);
        return 2;
    }
    XSetErrorHandler(rememberFailure);

    int next = 3;
    std::unique_ptr<HUDWatcher> watcher;
    if (std::strcmp(argv[next], "--region") == 0 && argc >= next + 5) {
        watcher =
            std::make_unique<RegionWatcher>(display, std::atoi(argv[next + 1]), std::atoi(argv[next + 2]),
                                            std::atoi(argv[next + 3]), std::atoi(argv[next + 4]));
        next += 5;
    } else if (std::strcmp(argv[next], "--window") == 0) {
        watcher = std::make_unique<WindowWatcher>(display);
        next += 1;
    } else {
        return usage(argv[0]);
    }

    std::unique_ptr<Switcher> switcher;
    if (next == argc && capsLock) {
        switcher = std::make_unique<CapsLockSwitcher>(display);
    } else if (next == argc) {
        switcher = std::make_unique<XkbGroupSwitcher>(display);
    } else if (std::strcmp(argv[next], "--dbus") == 0 && argc == next + 5) {
        sd_bus* bus = nullptr;
        if (sd_bus_open_user(&bus) < 0) {
            std::fprintf(stderr, "%s: no session bus\n", argv[0]);
            return 2;
        }
        switcher = std::make_unique<DBusSwitcher>(bus, argv + next + 1);
    } else if (std::strcmp(argv[next], "--") == 0 && argc > next + 1) {
        switcher = std::make_unique<CommandSwitcher>(argv + next + 1);
    } else {
        return usage(argv[0]);
    }

    XkbStateRec state{};
    XkbGetState(display, XkbUseCoreKbd, &state);
    int target = capsLock ? int((state.locked_mods & LockMask) != 0) : int(state.locked_group);
    for (int i = 0; i < switches; ++i) {
        if (!watcher->waitHidden(10)) {
            std::fprintf(stderr, "%s: the HUD did not hide\n", argv[0]);
            return 1;
        }
        target = (target + 1) % count;
        const auto switched = switcher->switchTo(target);
        if (!switched) {
            std::fprintf(stderr, "%s: the switch to target %d failed\n", argv[0], target);
            return 1;
        }
        if (!watcher->waitShown(5)) {
            std::fprintf(stderr, "%s: no HUD appeared for target %d\n", argv[0], target);
            return 1;
        }
        const auto painted = Clock::now();
        const double wallClock =
            std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
        const auto milliseconds = [&](Clock::time_point moment) {
            return std::chrono::duration<double, std::milli>(moment - *switched).count();
        };
        std::printf("%.3f", milliseconds(painted));
        if (const auto mapped = watcher->mappedAt())
            std::printf(" %.3f", milliseconds(*mapped));
        std::printf(" %.6f\n", wallClock);
        std::fflush(stdout);
    }
    XCloseDisplay(display);
    return 0;
}
