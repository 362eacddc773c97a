"""Tavrin in a headless sway session: the application in front comes from sway's toplevel list
(wlr-foreign-toplevel), windows are foot terminals with made-up app ids, focused with swaymsg as a
user's key binding would. What every session shares (per-application memory with sway's layouts, rules)
is in scenarios.py; this is how Tavrin follows sway's windows."""

import re
import time
import unittest

from sway_session import SwaySession
from tavrin_app import Tavrin, TavrinTestCase

ANNOUNCEMENT = "Session: sway (Wayland): applications via foreign-toplevel"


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
        self.desktop.activate(app_id)
        tavrin.wait_for_log(rf"Activated {app_id}\b", start=mark, timeout=3)
        return time.monotonic() - started


class SwayWorkspaceTest(SwayTestCase):
    def test_follows_the_focused_application(self):
        self.desktop.prepare_sources()  # a keyboard, whose layout Tavrin captures for Bar
        self.desktop.open_app("Foo")
        self.desktop.open_app("Bar")
        tavrin = self.start_tavrin()
        self.assertIn(ANNOUNCEMENT, tavrin.output())
        # Bar was in front when Tavrin started: the baseline, not an activation.
        tavrin.wait_for_log(r"Captured initial Bar: ", timeout=self.ready_timeout)
        self.assertNotIn("Activated", tavrin.log())

        latencies = [self.focus(tavrin, name) for name in ("Foo", "Bar", "Foo", "Bar")]
        print(f"\nsway focus -> 'Activated' log: {', '.join(f'{s * 1000:.0f} ms' for s in latencies)}")

    def test_windows_of_one_application_are_one_application(self):
        self.desktop.open_app("Bar")
        tavrin = self.start_tavrin()
        mark = len(tavrin.log())
        self.desktop.open_app("Baz")  # sway focuses a new window
        tavrin.wait_for_log(r"Activated Baz\b", start=mark)

        # Moving between two windows of Baz moves between no applications.
        self.desktop.open_app("Baz")
        self.desktop.swaymsg("focus left")
        self.desktop.wait_for(lambda: self.desktop.focused() == "Baz", 3)
        self.focus(tavrin, "Bar")
        self.assertEqual(re.findall(r"Activated (\w+)", tavrin.log()[mark:]), ["Baz", "Bar"])

    def test_an_xwayland_that_refuses_tavrin_changes_nothing(self):
        self.desktop.open_app("Foo")
        self.desktop.prepare_sources()
        # A display nobody serves refuses as an Xwayland without Tavrin's cookie does.
        tavrin = Tavrin(self.desktop, env={"DISPLAY": ":87"})
        self.addCleanup(tavrin.stop)
        tavrin.wait_until_ready(self.ready_timeout)
        # Its windows are Wayland windows and the HUD is on sway's overlay: Xwayland is not even asked.
        self.assertNotIn("Xwayland", tavrin.output())
        self.assertIn(ANNOUNCEMENT, tavrin.output())
        # It follows sway's windows and shows the HUD.
        self.desktop.open_app("Bar")
        tavrin.wait_for_log(r"Activated Bar\b")
        self.desktop.switch_source(1)
        tavrin.wait_for_log(r"Recorded user source for Bar")
        tavrin.wait_for_hud()
        self.assertFalse(any(node.get("pid") == tavrin.process.pid for _, node in self.desktop.views()))

    def test_closing_the_front_window_brings_the_next_one(self):
        self.desktop.open_app("Foo")
        self.desktop.open_app("Bar")
        tavrin = self.start_tavrin()
        mark = len(tavrin.log())
        self.desktop.swaymsg("[app_id=Bar] kill")
        tavrin.wait_for_log(r"Activated Foo\b", start=mark)


if __name__ == "__main__":
    unittest.main()
