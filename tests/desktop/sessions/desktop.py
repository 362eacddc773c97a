"""A private, throw-away X11 desktop (Xvfb + openbox + a tray host) for driving the real Tavrin from
outside; the X11 kind of session.Session (see there for the shared actions).

    with X11Session(layouts="us,de,ru") as desktop:
        tavrin = desktop.spawn(desktop.tavrin_binary, stderr=subprocess.PIPE)
        desktop.switch_source(1)

VirtualDesktop is its older name.
"""

import ctypes
import ctypes.util
import os
import shutil
import subprocess

from session import (TAVRIN_BINARY, DesktopError, Session, _child_setup, ensure_x11_socket_folder,  # noqa: F401
                     wait_for)

XKB_GROUP_BINARY = os.environ.get("TAVRIN_XKB_GROUP", "tavrin_xkb_group")


# The tray hosts the harness can start, the first one installed wins: trayer is gone from Debian after
# 13, stalonetray stays. Both hold the X system tray selection, as any XEmbed tray does.
TRAY_HOSTS = {
    "trayer": ("--edge", "top", "--align", "right", "--SetDockType", "true", "--transparent", "true",
               "--height", "24"),
    "stalonetray": ("--geometry", "1x1-0+0", "--icon-size", "24", "--window-type", "dock"),
}


def tray_host():
    for name in TRAY_HOSTS:
        if shutil.which(name):
            return name
    raise DesktopError(f"no tray host installed (one of {', '.join(TRAY_HOSTS)})")


class X11Session(Session):
    name = "x11"
    package = "xvfb"
    programs = ("Xvfb", "openbox", "xdotool")
    announcement = r"Session: X11: applications via EWMH, layouts via XKB, Caps Lock via XKB"
    # The restore selects 0.06 s after the activation, which xdotool --sync waits for.
    restore_timeout = 0.2

    def __init__(self, layouts="us,de,ru", window_manager=True, tray=True, screen="1920x1080x24"):
        super().__init__()
        self.layouts = layouts
        self.window_manager = window_manager
        self.tray = tray
        self.screen = screen
        self.xkb_group_binary = XKB_GROUP_BINARY
        self.x_server = None  # the Xvfb process, for tests that make it go away
        self.tray_host = None  # the tray host's program name, once started

    def _start_session(self):
        self._start_x()
        if self.window_manager:
            self._start_window_manager()
        if self.tray:
            self.start_tray()
        self.set_layouts(self.layouts)

    # --- start-up steps --------------------------------------------------------------------------

    def _start_x(self):
        # -displayfd: the server picks a free display itself and writes its number once it accepts
        # connections, so two desktops never race for one number.
        # -noreset: without it the keymap set below vanishes when its last client disconnects.
        self.x_server, number = self.spawn_telling(
            lambda fd: ("Xvfb", "-displayfd", str(fd), "-screen", "0", self.screen, "-noreset", "-nolisten",
                        "tcp"),
            "Xvfb to start", timeout=30)
        self.display = ":" + number
        self.env["DISPLAY"] = self.display
        self._wait_for_x_display(timeout=10)

    def _start_window_manager(self):
        self.spawn("openbox", "--sm-disable", stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: "window id" in self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK",
                                                 check=False).stdout,
                 timeout=15, message="openbox did not start")

    def start_tray(self):
        """Starts the tray host (tray_host names it); start() does unless the desktop is made with
        tray=False."""
        self.tray_host = tray_host()
        self.spawn(self.tray_host, *TRAY_HOSTS[self.tray_host],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: self.selection_owner("_NET_SYSTEM_TRAY_S0"), timeout=15,
                 message="the tray host did not start")

    # --- the shared actions ----------------------------------------------------------------------

    def open_app(self, app, timeout=15):
        """Opens `xterm -class <app>` and returns its window id once it is mapped (openbox gives a new
        window the focus)."""
        before = set(self.windows(class_name=app, visible_only=False))
        self.spawn("xterm", "-class", app, "-title", app,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def new_mapped_window():
            fresh = [w for w in self.windows(class_name=app) if w not in before]
            return fresh[0] if fresh else None
        return wait_for(new_mapped_window, timeout, message=f"xterm {app} did not appear")

    def activate(self, app):
        """Activates a window: by id, or the first one of the application (its WM_CLASS class)."""
        if isinstance(app, str):
            found = self.windows(class_name=app)
            if not found:
                raise DesktopError(f"no window of {app} to activate")
            app = found[0]
        self.run("xdotool", "windowactivate", "--sync", str(app))

    def switch_source(self, index):
        """Locks XKB group `index` (0-based), as a layout switcher does."""
        self.run(self.xkb_group_binary, str(index))

    def current_source(self):
        return int(self.run(self.xkb_group_binary).stdout)

    def press_caps_lock(self):
        self.run("xdotool", "key", "Caps_Lock")

    def screenshot(self, path, area=None):
        """Saves the screen, or the part `area` = (x, y, width, height) of it, as `path`."""
        crop = ["-crop", "{2}x{3}+{0}+{1}".format(*area), "+repage"] if area else []
        self.run("import", "-display", self.display, "-window", "root", *crop, str(path))
        return path

    def available_area(self):
        text = self.run("xprop", "-root", "_NET_WORKAREA").stdout
        return tuple(int(v) for v in text.split("=", 1)[1].split(",")[:4])

    # --- X11 only --------------------------------------------------------------------------------

    def set_layouts(self, layouts):
        self.run("setxkbmap", "-layout", layouts)

    def active_window(self):
        result = self.run("xdotool", "getactivewindow", check=False)
        return int(result.stdout) if result.returncode == 0 and result.stdout.strip() else None

    def selection_owner(self, selection):
        """The window owning an X selection (e.g. the tray's), or 0."""
        xlib = _xlib()
        display = xlib.XOpenDisplay(self.display.encode())
        if not display:
            return 0
        try:
            atom = xlib.XInternAtom(display, selection.encode(), False)
            return xlib.XGetSelectionOwner(display, atom)
        finally:
            xlib.XCloseDisplay(display)


VirtualDesktop = X11Session


_xlib_handle = None


def _xlib():
    global _xlib_handle
    if _xlib_handle is None:
        library = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        library.XOpenDisplay.restype = ctypes.c_void_p
        library.XOpenDisplay.argtypes = [ctypes.c_char_p]
        library.XInternAtom.restype = ctypes.c_ulong
        library.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        library.XGetSelectionOwner.restype = ctypes.c_ulong
        library.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        library.XCloseDisplay.argtypes = [ctypes.c_void_p]
        _xlib_handle = library
    return _xlib_handle
