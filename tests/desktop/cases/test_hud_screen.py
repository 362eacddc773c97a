"""The HUD on the screen the user works on: a 3840×1080 desktop split into two RandR monitors, left
(the primary) and right, with Tavrin driven from outside."""

import unittest

from desktop import VirtualDesktop
from hud_size import HUD_MARGIN
from tavrin_app import TavrinTestCase
from test_end_to_end import GERMAN_WIDTH

MONITOR_WIDTH = 1920
HEIGHT = 1080
GERMAN = 1


class HUDScreenTest(TavrinTestCase):
    def setUp(self):
        self.desktop = VirtualDesktop(layouts="us,de", screen=f"{2 * MONITOR_WIDTH}x{HEIGHT}x24")
        self.desktop.start()
        self.addCleanup(self.desktop.close)
        # The left monitor takes over the server's one output; "*" makes it the primary.
        self.desktop.run("xrandr", "--setmonitor", "*left", f"{MONITOR_WIDTH}/508x{HEIGHT}/286+0+0",
                         "screen")
        self.desktop.run("xrandr", "--setmonitor", "right",
                         f"{MONITOR_WIDTH}/508x{HEIGHT}/286+{MONITOR_WIDTH}+0", "none")
        monitors = self.desktop.run("xrandr", "--listmonitors").stdout
        self.assertIn("Monitors: 2", monitors)

    def open_xterm_at(self, name, x):
        window = self.desktop.open_app(name)
        self.desktop.run("xdotool", "windowmove", "--sync", window, x, 200)
        return window

    def assertOnMonitor(self, geometry, monitor):
        """At the bottom centre of monitor 0 (left) or 1 (right)."""
        x, y, width, height = geometry
        self.assertAlmostEqual(x + width / 2, monitor * MONITOR_WIDTH + MONITOR_WIDTH / 2, delta=1)
        self.assertEqual(y + height, HEIGHT - HUD_MARGIN)

    def test_hud_follows_the_active_window_then_the_pointer(self):
        left = self.open_xterm_at("Left", 300)
        right = self.open_xterm_at("Right", MONITOR_WIDTH + 300)
        self.desktop.run("xdotool", "mousemove", "--sync", 100, 100)  # the pointer stays on the left
        self.desktop.activate(right)
        tavrin = self.start_tavrin()

        self.desktop.switch_source(GERMAN)
        self.assertOnMonitor(tavrin.wait_for_hud(width=GERMAN_WIDTH), 1)
        tavrin.wait_for_hud_hidden()

        self.desktop.activate(left)
        self.desktop.run("xdotool", "key", "Caps_Lock")
        self.assertOnMonitor(tavrin.wait_for_hud(), 0)
        tavrin.wait_for_hud_hidden()

        # A window whose frame lies mostly on the right counts as the right one's.
        self.desktop.run("xdotool", "windowmove", "--sync", left, MONITOR_WIDTH - 100, 200)
        self.desktop.run("xdotool", "key", "Caps_Lock")
        self.assertOnMonitor(tavrin.wait_for_hud(), 1)
        tavrin.wait_for_hud_hidden()

        # Without an active window, the pointer's monitor.
        self.desktop.run("xdotool", "windowminimize", "--sync", left)
        self.desktop.run("xdotool", "windowminimize", "--sync", right)
        self.desktop.wait_for(lambda: self.desktop.active_window() in (None, 0), timeout=5,
                              message="a window stayed active")
        self.desktop.run("xdotool", "mousemove", "--sync", MONITOR_WIDTH + 500, 500)
        self.desktop.switch_source(0)
        self.assertOnMonitor(tavrin.wait_for_hud(), 1)


if __name__ == "__main__":
    unittest.main()
