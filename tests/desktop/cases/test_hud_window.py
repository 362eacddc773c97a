"""The HUD window on a real X server with a window manager: it maps where it is asked to, takes neither
focus nor clicks, hides on time, and shows the rounded plate without black corners."""

import ctypes
import ctypes.util
import math
import os
import re
import select
import shutil
import subprocess
import unittest

from desktop import VirtualDesktop, wait_for
from hud_size import HUD_HEIGHT, HUD_MAXIMUM_WIDTH, hud_width

PROBE = os.environ.get("TAVRIN_HUD_PROBE", "hud_probe")


class HUDProbe:
    """bench/hud/hud_probe: the real HUD window controller driven line by line."""

    def __init__(self, desktop):
        self._log = open(os.path.join(desktop.home, "hud_probe.log"), "w")
        self.process = desktop.spawn(PROBE, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=self._log, text=True, bufsize=1)

    def command(self, line, timeout=15):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        ready, _, _ = select.select([self.process.stdout], [], [], timeout)
        if not ready:
            raise AssertionError(f"hud_probe did not answer {line!r}")
        return self.process.stdout.readline().strip()

    def show(self, line):
        """Shows a HUD; returns (window id, x, y, width, height) once it is painted."""
        answer = self.command(line)
        fields = answer.split()
        if not fields or fields[0] != "shown":
            raise AssertionError(f"hud_probe answered {answer!r} to {line!r}")
        return tuple(int(v) for v in fields[1:6])

    def close(self):
        # End of input ends the probe.
        self.process.stdin.close()
        try:
            self.process.wait(5)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.process.stdout.close()
        self._log.close()


def pixel(image, x, y):
    """(red, green, blue) of one pixel of a PNG, through ImageMagick."""
    text = subprocess.run(["convert", image, "-crop", f"1x1+{x}+{y}", "-depth", "8", "txt:-"],
                          capture_output=True, text=True, check=True).stdout
    return tuple(int(v) for v in re.search(r"\((\d+),(\d+),(\d+)", text).groups())


class CompositorSelection:
    """Owns _NET_WM_CM_S0 the way a compositing manager announces itself, without compositing."""

    def __init__(self, display_name):
        xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        xlib.XOpenDisplay.restype = ctypes.c_void_p
        xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        xlib.XDefaultRootWindow.restype = ctypes.c_ulong
        xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        xlib.XCreateSimpleWindow.restype = ctypes.c_ulong
        xlib.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + \
            [ctypes.c_uint] * 3 + [ctypes.c_ulong] * 2
        xlib.XInternAtom.restype = ctypes.c_ulong
        xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        xlib.XSetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong]
        xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self._xlib = xlib
        self._display = xlib.XOpenDisplay(display_name.encode())
        root = xlib.XDefaultRootWindow(self._display)
        owner = xlib.XCreateSimpleWindow(self._display, root, 0, 0, 1, 1, 0, 0, 0)
        atom = xlib.XInternAtom(self._display, b"_NET_WM_CM_S0", False)
        xlib.XSetSelectionOwner(self._display, atom, owner, 0)
        xlib.XSync(self._display, False)

    def release(self):
        # Closing the connection destroys the owner window, and with it the ownership.
        if self._display:
            self._xlib.XCloseDisplay(self._display)
            self._display = None


class GeometryWatcher:
    """Every geometry the X server gives a window from now on, from its ConfigureNotify events."""

    STRUCTURE_NOTIFY_MASK = 1 << 17
    CONFIGURE_NOTIFY = 22

    class _Configure(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                    ("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                    ("height", ctypes.c_int), ("border_width", ctypes.c_int), ("above", ctypes.c_ulong),
                    ("override_redirect", ctypes.c_int)]

    class _Event(ctypes.Union):
        _fields_ = [("type", ctypes.c_int), ("pad", ctypes.c_long * 24)]

    def __init__(self, display_name, window):
        xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        xlib.XOpenDisplay.restype = ctypes.c_void_p
        xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        xlib.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        xlib.XPending.argtypes = [ctypes.c_void_p]
        xlib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self._xlib = xlib
        self._display = xlib.XOpenDisplay(display_name.encode())
        xlib.XSelectInput(self._display, window, self.STRUCTURE_NOTIFY_MASK)
        xlib.XSync(self._display, False)  # selected before anything that follows

    def seen(self):
        """(x, y, width, height) of each change so far, in order."""
        self._xlib.XSync(self._display, False)  # everything the server did before now has arrived
        geometries = []
        event = self._Event()
        while self._xlib.XPending(self._display):
            self._xlib.XNextEvent(self._display, ctypes.byref(event))
            if event.type == self.CONFIGURE_NOTIFY:
                configure = self._Configure.from_buffer(event)
                geometries.append((configure.x, configure.y, configure.width, configure.height))
        return geometries

    def close(self):
        if self._display:
            self._xlib.XCloseDisplay(self._display)
            self._display = None


def read(path):
    with open(path) as file:
        return file.read()


class HUDWindowTest(unittest.TestCase):
    def test_hud_at_the_top_goes_under_a_panel(self):
        # Qt's offscreen screens have no panels, so this is where the HUD meets one: a window that
        # reserves the top 40 pixels, as a panel does, and the work area the window manager then tells.
        with VirtualDesktop(layouts="us", tray=False) as desktop:
            panel = desktop.open_app("Panel")
            screen_width = int(desktop.screen.split("x")[0])
            # left, right, top, bottom, then the extent of each along its edge
            strut = [0, 0, 40, 0, 0, 0, 0, 0, 0, screen_width - 1, 0, 0]
            desktop.run("xprop", "-id", str(panel), "-f", "_NET_WM_STRUT_PARTIAL", "32c",
                        "-set", "_NET_WM_STRUT_PARTIAL", ",".join(map(str, strut)))

            def area_under_the_panel():
                area = desktop.available_area()
                return area if area[1] == 40 else None
            area = wait_for(area_under_the_panel, timeout=10,
                            message="the window manager kept no room for the panel")

            probe = HUDProbe(desktop)
            self.addCleanup(probe.close)
            probe.command("set hudPosition topCenter")
            _, x, y, width, _ = probe.show("caps off")
            self.assertEqual(y, area[1] + 24)
            self.assertAlmostEqual(x + width / 2, area[0] + area[2] / 2, delta=1)

    def test_hud_over_an_active_window(self):
        with VirtualDesktop(layouts="us", tray=False) as desktop:
            # xev reports the clicks that reach the window under the HUD.
            xev_log_path = os.path.join(desktop.home, "xev.log")
            xev_log = open(xev_log_path, "w")
            self.addCleanup(xev_log.close)
            desktop.spawn("xev", "-geometry", "800x600+560+240", "-event", "button", stdout=xev_log)
            under = wait_for(lambda: (desktop.windows(name="Event Tester") or [None])[0], timeout=15,
                             message="xev did not appear")
            desktop.run("xdotool", "windowmove", "--sync", under, 560, 240)
            desktop.activate(under)

            probe = HUDProbe(desktop)
            self.addCleanup(probe.close)
            self.assertEqual(probe.command("set hudPosition center"), "set hudPosition")
            probe.command("set hudDuration 6")  # the longest: stays up while we look at it
            window, x, y, width, height = probe.show("caps off")

            # Mapped, override-redirect, the plate's size, centred in the work area.
            self.assertEqual((width, height), (math.ceil(hud_width("OFF")), HUD_HEIGHT))
            self.assertEqual(desktop.window_geometry(window), (x, y, width, height, True))
            info = desktop.run("xwininfo", "-id", window).stdout
            self.assertIn("Override Redirect State: yes", info)
            area = [int(v) for v in desktop.run("xprop", "-root", "_NET_WORKAREA").stdout
                    .split("=", 1)[1].split(",")[:4]]
            self.assertAlmostEqual(x + hud_width("OFF") / 2, area[0] + area[2] / 2, delta=1)
            self.assertAlmostEqual(y + 29, area[1] + area[3] / 2, delta=1)

            # The window underneath stays active and keeps the focus.
            self.assertEqual(desktop.active_window(), under)
            self.assertEqual(int(desktop.run("xdotool", "getwindowfocus").stdout), under)

            # The plate is there, and its corners show the window underneath, not black.
            shot = desktop.screenshot(os.path.join(desktop.home, "hud.png"))
            if os.environ.get("TAVRIN_HUD_SCREENSHOT"):
                shutil.copy(shot, os.environ["TAVRIN_HUD_SCREENSHOT"])
            background = pixel(shot, x - 5, y + 29)
            plate = pixel(shot, x + 6, y + 29)
            self.assertEqual(pixel(shot, x, y), background)
            self.assertEqual(pixel(shot, x + width - 1, y + height - 1), background)
            self.assertNotEqual(plate, background)
            self.assertTrue(20 < plate[0] < 140 and abs(plate[0] - plate[2]) <= 6, plate)
            key_top = pixel(shot, x + 22, y + 17)
            self.assertTrue(min(key_top) > max(plate) + 60, (key_top, plate))

            # The pointer over the HUD is over the window underneath, and a click reaches it. The move
            # can outlast the longest duration, so the HUD is shown afresh under the pointer.
            desktop.run("xdotool", "mousemove", "--sync", x + width // 2, y + height // 2)
            self.assertEqual(probe.show("caps off"), (window, x, y, width, height))
            location = desktop.run("xdotool", "getmouselocation", "--shell").stdout
            self.assertNotIn(f"WINDOW={window}\n", location)
            self.assertTrue(desktop.window_geometry(window)[4])
            desktop.run("xdotool", "click", "1")
            wait_for(lambda: "ButtonRelease" in read(xev_log_path), timeout=5,
                     message="the click did not reach the window under the HUD")
            self.assertEqual(desktop.active_window(), under)

            # The next show reuses the window: wider, and still centred, and never for a moment wider at
            # the old place.
            geometries = GeometryWatcher(desktop.display, window)
            try:
                second = probe.show("ime Japanese (Kana 86)")
                seen = geometries.seen()
            finally:
                geometries.close()  # while the X server is still there
            self.assertEqual(second[0], window)
            self.assertEqual(second[3:], (HUD_MAXIMUM_WIDTH, HUD_HEIGHT))
            self.assertAlmostEqual(second[1] + HUD_MAXIMUM_WIDTH / 2, area[0] + area[2] / 2, delta=1)
            self.assertEqual([g for g in seen if g[2] == HUD_MAXIMUM_WIDTH], [second[1:5]])

            # It hides after hudDuration.
            probe.command("set hudDuration 1")  # the shortest
            probe.show("caps on")
            wait_for(lambda: not desktop.window_geometry(window)[4], timeout=3,
                     message="the HUD did not hide")
            self.assertEqual(desktop.active_window(), under)

    def test_corners_are_cut_only_without_a_compositor(self):
        with VirtualDesktop(layouts="us", tray=False) as desktop:
            probe = HUDProbe(desktop)
            self.addCleanup(probe.close)
            probe.command("set hudDuration 6")

            def shape(window):
                return desktop.run("xwininfo", "-shape", "-id", window).stdout

            window = probe.show("caps on")[0]
            self.assertIn("Window shape extents", shape(window))

            compositor = CompositorSelection(desktop.display)
            self.addCleanup(compositor.release)
            probe.show("caps off")
            self.assertIn("No window shape defined", shape(window))

            compositor.release()
            desktop.wait_for(lambda: not desktop.selection_owner("_NET_WM_CM_S0"))
            probe.show("caps on")
            self.assertIn("Window shape extents", shape(window))


if __name__ == "__main__":
    unittest.main()
