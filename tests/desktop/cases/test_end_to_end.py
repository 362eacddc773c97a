"""Tavrin as a user meets it on X11: the real program on a private desktop with the layouts us, de and
ru, driven from outside (group locks, xterm windows of made-up applications). What every session
shares (per-application memory, rules, Caps Lock) is in scenarios.py."""

import re
import time
import unittest

from desktop import VirtualDesktop
from hud_size import HUD_HEIGHT, HUD_MARGIN
from tavrin_app import TavrinTestCase, layout_hud_width, wait_for_tracker

# HUD widths at scale 1 and font size 24 of X11's layout names as Tavrin shows them in its Chinese
# (德语, 俄语: 128).
GERMAN_WIDTH = layout_hud_width("German")
RUSSIAN_WIDTH = layout_hud_width("Russian")

ENGLISH, GERMAN, RUSSIAN = 0, 1, 2


class DesktopTestCase(TavrinTestCase):
    def setUp(self):
        self.desktop = VirtualDesktop(layouts="us,de,ru")
        self.desktop.start()
        self.addCleanup(self.desktop.close)

    def work_area(self):
        return self.desktop.available_area()

    def assertAtBottomCentre(self, geometry, width):
        x, y, w, h = geometry
        area_x, area_y, area_width, area_height = self.work_area()
        self.assertAlmostEqual(w, width, delta=1)
        self.assertEqual(h, HUD_HEIGHT)
        self.assertAlmostEqual(x, area_x + (area_width - width) / 2, delta=1)
        self.assertEqual(y + h, area_y + area_height - HUD_MARGIN)

    def wait_for_group(self, group, timeout=2.0):
        self.desktop.wait_for(lambda: self.desktop.current_source() == group, timeout,
                              message=f"group {group} was not locked; it is "
                                      f"{self.desktop.current_source()}")


class HUDTest(DesktopTestCase):
    def test_group_lock_shows_the_layout_at_the_bottom_centre(self):
        self.desktop.activate(self.desktop.open_app("Foo"))
        tavrin = self.start_tavrin()

        self.desktop.switch_source(GERMAN)
        self.assertAtBottomCentre(tavrin.wait_for_hud(width=GERMAN_WIDTH), GERMAN_WIDTH)
        # Both names are two characters wide in Chinese: the next HUD is a new one.
        tavrin.wait_for_hud_hidden()
        self.desktop.switch_source(RUSSIAN)
        self.assertAtBottomCentre(tavrin.wait_for_hud(width=RUSSIAN_WIDTH), RUSSIAN_WIDTH)
        tavrin.wait_for_hud_hidden()

    def test_hud_takes_size_and_time_as_written_beyond_the_sliders(self):
        # Twice the size (the slider stops at 120 %) for half a second (it starts at 1 s).
        self.desktop.activate(self.desktop.open_app("Foo"))
        tavrin = self.start_tavrin(preferences={"hudScale": 2, "hudDuration": 0.5})

        self.desktop.switch_source(GERMAN)
        width = 2 * GERMAN_WIDTH
        x, y, w, h = tavrin.wait_for_hud(width=width)
        seen = time.monotonic()
        area_x, area_y, area_width, area_height = self.work_area()
        self.assertEqual(h, 2 * HUD_HEIGHT)
        self.assertAlmostEqual(x, area_x + (area_width - width) / 2, delta=1)
        self.assertEqual(y + h, area_y + area_height - HUD_MARGIN)
        tavrin.wait_for_hud_hidden(timeout=3)
        # Shown before it was seen, so gone within half a second of that, give or take the polling;
        # a HUD held to the slider's 1 s would stay on for most of a second more.
        self.assertLess(time.monotonic() - seen, 0.9)

    def test_hud_never_takes_the_focus(self):
        foo = self.desktop.open_app("Foo")
        self.desktop.activate(foo)
        tavrin = self.start_tavrin()

        self.desktop.switch_source(GERMAN)
        tavrin.wait_for_hud(width=GERMAN_WIDTH)
        self.assertEqual(self.desktop.active_window(), foo)

    def test_keymap_change_while_running_updates_the_input_methods(self):
        self.desktop.activate(self.desktop.open_app("Foo"))
        tavrin = self.start_tavrin()

        self.desktop.set_layouts("us,fr")
        self.desktop.switch_source(1)
        tavrin.wait_for_hud(width=layout_hud_width("French"))
        tavrin.wait_for_log(r"Recorded user source for Foo: French \[xkb:fr\]")


class QuitTest(DesktopTestCase):
    def test_quit_from_the_tray_menu_ends_tavrin_with_its_settings_window_open(self):
        self.desktop.activate(self.desktop.open_app("Foo"))
        tavrin = self.start_tavrin(first_run=True)
        self.desktop.wait_for(lambda: self.desktop.active_window() in tavrin.windows(), 5,
                              message="the first-run settings window did not open")
        icon = self.desktop.wait_for(tavrin.tray_icon, 5, message="no tray icon")
        before = set(tavrin.windows())

        self.desktop.run("xdotool", "mousemove", "--window", icon, "5", "5", "click", "3")
        self.desktop.wait_for(lambda: set(tavrin.windows()) - before, 5, message="no tray menu")
        # Enabled items: settings, help, about, quit.
        self.desktop.run("xdotool", "key", "Down", "Down", "Down", "Down", "Return")
        self.desktop.wait_for(lambda: tavrin.process.poll() is not None, 5,
                              message="Tavrin did not quit")
        self.assertEqual(tavrin.process.returncode, 0)
        tavrin.stopped = True


class OwnWindowTest(DesktopTestCase):
    def test_own_settings_window_commits_the_previous_application_and_selects_nothing(self):
        foo = self.desktop.open_app("Foo")
        self.desktop.activate(foo)
        self.desktop.switch_source(GERMAN)
        # On a first start Tavrin opens its settings window, which comes to the front.
        tavrin = self.start_tavrin(first_run=True)
        tavrin.wait_for_log(r"Captured initial Foo: German \[xkb:de\]", timeout=self.ready_timeout)
        settings = self.desktop.wait_for(
            lambda: self.desktop.active_window() not in (None, foo) and self.desktop.active_window(),
            timeout=5, message="the settings window did not come to the front")
        self.assertIn(settings, self.desktop.windows(pid=tavrin.process.pid))
        # Foo's deactivation arrives first and commits it; Tavrin's activation then has nothing left.
        tavrin.wait_for_log(r"Committed Foo for (deactivated Foo|Tavrin activated): German \[xkb:de\]")
        self.assertEqual(self.desktop.current_source(), GERMAN)
        wait_for_tracker(self.desktop, key="Foo", expected={"name": "German", "sourceID": "xkb:de"})

        # A choice made while Tavrin is in front belongs to no application.
        self.desktop.switch_source(RUSSIAN)
        tavrin.wait_for_hud(width=RUSSIAN_WIDTH)  # the change has been handled by now
        self.assertNotIn("Recorded user source", tavrin.log())
        wait_for_tracker(self.desktop, key="Foo", expected={"name": "German", "sourceID": "xkb:de"})

        self.desktop.activate(foo)
        self.wait_for_group(GERMAN, timeout=1)
        self.assertFalse(re.search(r"Activated app\.tavrin\.Tavrin", tavrin.log()))


if __name__ == "__main__":
    unittest.main()
