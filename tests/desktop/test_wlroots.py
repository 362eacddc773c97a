"""Tavrin in a headless sway session: the application in front comes from sway's toplevel list
(wlr-foreign-toplevel), windows are foot terminals with made-up app ids, focused with swaymsg as a
user's key binding would, and IBus carries the input methods."""

import os
import re
import time
import unittest

from input_method_daemons import IBus
from sway_session import SwaySession
from tavrin_app import TavrinTestCase, wait_for_tracker

ANNOUNCEMENT = "Session: wlroots (Wayland): applications via foreign-toplevel"
IBUS_ENGLISH = r"English \(US\) \[xkb:us::eng\]"
IBUS_PINYIN = r"简体拼音 \[libpinyin\]"
OUTPUT_WIDTH, OUTPUT_HEIGHT = 1920, 1080  # sway_session's headless output
HUD_MARGIN = 24  # from the screen's edges


class SwayTestCase(TavrinTestCase):
    def setUp(self):
        self.desktop = SwaySession()
        self.desktop.start()
        self.addCleanup(self.desktop.close)

    def focus(self, tavrin, app_id):
        """Focuses the window of `app_id` and waits for Tavrin's "Activated" of it; the seconds from
        the focus command to the log line (to within the polling interval)."""
        mark = len(tavrin.log())
        started = time.monotonic()
        self.desktop.focus(app_id)
        tavrin.wait_for_log(rf"Activated {app_id}\b", start=mark, timeout=3)
        return time.monotonic() - started


class SwayWorkspaceTest(SwayTestCase):
    def test_follows_the_focused_application(self):
        self.desktop.open_foot("Foo")
        self.desktop.open_foot("Bar")
        tavrin = self.start_tavrin()
        self.assertIn(ANNOUNCEMENT, tavrin.output())
        # Bar was in front when Tavrin started: the baseline, not an activation.
        tavrin.wait_for_log(r"Captured initial Bar: ", timeout=self.ready_timeout)
        self.assertNotIn("Activated", tavrin.log())

        latencies = [self.focus(tavrin, name) for name in ("Foo", "Bar", "Foo", "Bar")]
        print(f"\nsway focus -> 'Activated' log: {', '.join(f'{s * 1000:.0f} ms' for s in latencies)}")

    def test_windows_of_one_application_are_one_application(self):
        self.desktop.open_foot("Bar")
        tavrin = self.start_tavrin()
        mark = len(tavrin.log())
        self.desktop.open_foot("Baz")  # sway focuses a new window
        tavrin.wait_for_log(r"Activated Baz\b", start=mark)

        # Moving between two windows of Baz moves between no applications.
        self.desktop.open_foot("Baz", count=2)
        self.desktop.swaymsg("focus left")
        self.desktop.wait_for(lambda: self.desktop.focused() == "Baz", 3)
        self.focus(tavrin, "Bar")
        self.assertEqual(re.findall(r"Activated (\w+)", tavrin.log()[mark:]), ["Baz", "Bar"])

    def test_closing_the_front_window_brings_the_next_one(self):
        self.desktop.open_foot("Foo")
        self.desktop.open_foot("Bar")
        tavrin = self.start_tavrin()
        mark = len(tavrin.log())
        self.desktop.swaymsg("[app_id=Bar] kill")
        tavrin.wait_for_log(r"Activated Foo\b", start=mark)


class SwayIBusTest(SwayTestCase):
    def setUp(self):
        super().setUp()
        self.ibus = IBus(self.desktop)
        self.ibus.start()
        self.ibus.switch_to("xkb:us::eng")
        self.ibus.wait_for_current("xkb:us::eng")

    def test_each_application_gets_its_engine_back(self):
        self.desktop.open_foot("Foo")
        self.desktop.open_foot("Bar")
        tavrin = self.start_tavrin()
        self.assertIn(ANNOUNCEMENT, tavrin.output())
        self.assertRegex(tavrin.output(), r"(?m)^Input sources: ibus$")
        tavrin.wait_for_log(rf"Captured initial Bar: {IBUS_ENGLISH}", timeout=self.ready_timeout)

        self.focus(tavrin, "Foo")
        tavrin.wait_for_log(rf"Learned current source for Foo: {IBUS_ENGLISH}")
        self.ibus.switch_to("libpinyin")
        tavrin.wait_for_log(rf"Recorded user source for Foo: {IBUS_PINYIN}")

        # The engine is global in IBus: Bar's comes back through Tavrin alone.
        mark = len(tavrin.log())
        self.focus(tavrin, "Bar")
        tavrin.wait_for_log(rf"Restored Bar, target={IBUS_ENGLISH}, selected=true, actual={IBUS_ENGLISH}",
                            timeout=3, start=mark)
        self.ibus.wait_for_current("xkb:us::eng")

        mark = len(tavrin.log())
        self.focus(tavrin, "Foo")
        tavrin.wait_for_log(rf"Restored Foo, target={IBUS_PINYIN}, selected=true, actual={IBUS_PINYIN}",
                            timeout=3, start=mark)
        self.ibus.wait_for_current("libpinyin")
        wait_for_tracker(self.desktop, {
            "Foo": {"name": "简体拼音", "sourceID": "libpinyin"},
            "Bar": {"name": "English (US)", "sourceID": "xkb:us::eng"},
        })

    def test_the_hud_shows_at_the_bottom_centre_over_the_windows(self):
        self.desktop.open_foot("Foo")
        self.desktop.open_foot("Bar")
        tavrin = self.start_tavrin()
        tavrin.wait_for_log(rf"Captured initial Bar: {IBUS_ENGLISH}", timeout=self.ready_timeout)
        before = self.desktop.screenshot(os.path.join(self.desktop.home, "before.png"))
        self.ibus.switch_to("libpinyin")
        x, y, width, height = tavrin.wait_for_hud()
        self.assertAlmostEqual(x + width / 2, OUTPUT_WIDTH / 2, delta=1)
        self.assertEqual(y + height, OUTPUT_HEIGHT - HUD_MARGIN)
        # Composited by sway over the foot windows, not only mapped on Xwayland.
        self.assert_drawn((x, y, width, height), before, "sway-hud.png")


if __name__ == "__main__":
    unittest.main()
