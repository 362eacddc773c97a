"""The scenarios every session runs, written once: each application gets its input method back, rules
select input methods on activation and launch, and Caps Lock shows on the HUD. test_scenarios.py runs
them on the session that TAVRIN_TEST_SESSION names (ctest registers it once per session).

They use the sessions' shared actions only (session.py): open_app, activate, switch_source,
current_source, press_caps_lock, screenshot; the session says what differs: its input sources (XKB
layouts, or IBus engines where Tavrin switches input methods only), Tavrin's announcement of it, the
area the HUD is centred in and how soon a restore takes effect."""

import os
import re
import sys
import time

from hud_size import HUD_HEIGHT, HUD_MARGIN, hud_width
from session import TIME_SCALE
from sessions import session_class
from tavrin_app import TavrinTestCase, rule, shown_layout_name, wait_for_tracker, write_settings

CAPS_ON_WIDTH = hud_width("ON")    # narrower than the minimum
CAPS_OFF_WIDTH = hud_width("OFF")


class ScenarioTestCase(TavrinTestCase):
    """A test on a new session of the kind TAVRIN_TEST_SESSION names, its sources ready."""

    session_name = None  # set by test_scenarios.py from TAVRIN_TEST_SESSION

    def setUp(self):
        self.desktop = session_class(self.session_name)()
        self.desktop.start()
        self.addCleanup(self.desktop.close)
        self.desktop.prepare_sources()
        self.ready_timeout = max(self.ready_timeout, getattr(self.desktop, "ready_timeout", 0))

    def source(self, index):
        """Tavrin's log text of source `index`, as a regex: "German \\[xkb:de\\]"."""
        name, source_id = self.desktop.sources[index]
        return re.escape(f"{name} [{source_id}]")

    def name(self, index):
        return self.desktop.sources[index][0]

    def record(self, index):
        """Source `index` as appIMTracker.json keeps it."""
        name, source_id = self.desktop.sources[index]
        return {"name": name, "sourceID": source_id}

    def start_tavrin_behind(self, *applications, **options):
        """Windows of these applications, the last one in front, and Tavrin, ready; checks its
        announcement of the session."""
        for application in applications:
            self.desktop.open_app(application)
        tavrin = self.start_tavrin(**options)
        self.assertRegex(tavrin.output(), self.desktop.announcement)
        tavrin.wait_for_log(rf"Captured initial {applications[-1]}: {self.source(0)}", timeout=self.ready_timeout)
        return tavrin

    def activate(self, tavrin, application):
        """Activates `application` and waits for Tavrin's "Activated" line of it; returns the seconds
        between."""
        mark = len(tavrin.log())
        started = time.monotonic()
        self.desktop.activate(application)
        tavrin.wait_for_log(rf"Activated {application}, generation", start=mark)
        return time.monotonic() - started

    def restore(self, tavrin, application, index, timeout=None):
        """Activates `application`; waits until source `index` is in effect (within `timeout` of the
        activation, the session's restore_timeout unless given) and Tavrin has logged selecting it."""
        mark = len(tavrin.log())
        self.desktop.activate(application)
        self.desktop.wait_for_source(index, timeout or max(self.desktop.restore_timeout, 1.0))
        tavrin.wait_for_log(rf"Restored {application}, target={self.source(index)}, selected=true, "
                            rf"actual={self.source(index)}", start=mark)
        return mark

    def assertAtBottomCentre(self, geometry, width, height=HUD_HEIGHT):
        x, y, w, h = geometry
        self.assertAlmostEqual(w, width, delta=1)
        self.assertEqual(h, height)
        area = self.desktop.available_area()
        if area is None:
            return
        area_x, area_y, area_width, area_height = area
        self.assertAlmostEqual(x, area_x + (area_width - width) / 2, delta=1)
        self.assertEqual(y + h, area_y + area_height - HUD_MARGIN)


class MemoryScenario(ScenarioTestCase):
    def test_each_application_gets_its_input_method_back(self):
        # A HUD that stays 3 s: a busy Shell takes more than a second for a screenshot (an emulated
        # machine several).
        tavrin = self.start_tavrin_behind("Foo", "Bar", preferences={"hudDuration": 3 * TIME_SCALE})
        # Bar was in front when Tavrin started: the baseline, not an activation.
        self.assertNotIn("Activated", tavrin.log())

        latencies = [self.activate(tavrin, "Foo")]
        tavrin.wait_for_log(rf"Learned current source for Foo: {self.source(0)}")
        before = self.desktop.screenshot(os.path.join(self.desktop.home, "before.png"))
        started = time.monotonic()
        self.desktop.switch_source(1)
        width = hud_width(shown_layout_name(self.name(1)))
        hud = tavrin.wait_for_hud(width=width)
        switch_to_hud = time.monotonic() - started
        self.assertAtBottomCentre(hud, width)
        # Composited over the windows, not only mapped on the X display.
        self.assert_drawn(hud, before, f"{self.desktop.name}-hud-source.png", tavrin)
        tavrin.wait_for_log(rf"Recorded user source for Foo: {self.source(1)}")
        wait_for_tracker(self.desktop, key="Foo", expected=self.record(1))

        # Bar gets back what it had when Tavrin started, then the user picks another one there.
        self.restore(tavrin, "Bar", 0)
        self.desktop.switch_source(2)
        tavrin.wait_for_log(rf"Recorded user source for Bar: {self.source(2)}")

        mark = self.restore(tavrin, "Foo", 1, timeout=self.desktop.restore_timeout)
        tavrin.wait_for_log(rf"Activated Foo, generation=\d+, target={self.source(1)}", start=mark)
        # Tavrin's own selection is no choice of the user's.
        self.assertNotIn("Recorded user source", tavrin.log()[mark:])
        self.restore(tavrin, "Bar", 2)
        wait_for_tracker(self.desktop, {"Foo": self.record(1), "Bar": self.record(2)})
        print(f"\n{self.desktop.name}: switch from outside -> HUD {switch_to_hud * 1000:.0f} ms; activation -> "
              f"'Activated' {latencies[0] * 1000:.0f} ms", file=sys.stderr)

    def test_memory_survives_a_restart(self):
        tavrin = self.start_tavrin_behind("Foo", "Bar")
        self.activate(tavrin, "Foo")
        tavrin.wait_for_log(r"Learned current source for Foo")
        self.desktop.switch_source(2)
        tavrin.wait_for_log(rf"Recorded user source for Foo: {self.source(2)}")
        tavrin.stop()

        self.desktop.activate("Bar")
        self.desktop.switch_source(0)
        self.desktop.wait_for_source(0)
        tavrin = self.start_tavrin()
        mark = len(tavrin.log())
        self.desktop.activate("Foo")
        tavrin.wait_for_log(rf"Restored Foo, target={self.source(2)}, selected=true", start=mark)
        self.desktop.wait_for_source(2)


class RulesScenario(ScenarioTestCase):
    def test_activation_rule_selects_its_input_method_on_every_activation(self):
        write_settings(self.desktop, appInputMethodRules=[rule("Bar", activation=self.name(2))])
        tavrin = self.start_tavrin_behind("Foo", "Bar")

        for round in range(2):
            if round == 0:
                self.activate(tavrin, "Foo")
            else:
                self.restore(tavrin, "Foo", 1)  # Foo has no rule: it gets its own back
            self.desktop.switch_source(1)
            self.desktop.wait_for_source(1)
            mark = len(tavrin.log())
            self.desktop.activate("Bar")
            self.desktop.wait_for_source(2, timeout=max(self.desktop.restore_timeout, 1.0))
            tavrin.wait_for_log(rf"Activated Bar, generation=\d+, target={re.escape(self.name(2))} \[no-id\]",
                                start=mark)

    def test_launch_rule_applies_when_a_new_window_of_the_application_appears_in_front(self):
        write_settings(self.desktop,
                       appInputMethodRules=[rule("Baz", launch=self.name(1), activation="current")])
        tavrin = self.start_tavrin_behind("Foo")
        self.assertEqual(self.desktop.current_source(), 0)

        self.desktop.open_app("Baz")
        self.desktop.wait_for_source(1, timeout=2)
        # The activation value "current" then learns what the launch selected.
        tavrin.wait_for_log(rf"Learned current source for Baz: {self.source(1)}")
        # The user's switch right after it counts, still within the launch's guard time.
        self.desktop.switch_source(2)
        tavrin.wait_for_log(rf"Recorded user source for Baz: {self.source(2)}")


class CapsLockScenario(ScenarioTestCase):
    def test_caps_lock_shows_on_then_off(self):
        if self.desktop.cannot_press_caps_lock:
            self.skipTest(self.desktop.cannot_press_caps_lock)
        tavrin = self.start_tavrin_behind("Foo", preferences={"hudDuration": 3 * TIME_SCALE})
        before = self.desktop.screenshot(os.path.join(self.desktop.home, "before.png"))
        self.desktop.press_caps_lock()
        hud = tavrin.wait_for_hud(width=CAPS_ON_WIDTH)
        self.assertAtBottomCentre(hud, CAPS_ON_WIDTH)
        self.assert_drawn(hud, before, f"{self.desktop.name}-hud-caps-on.png", tavrin)
        tavrin.wait_for_hud_hidden()
        self.desktop.press_caps_lock()
        self.assertAtBottomCentre(tavrin.wait_for_hud(width=CAPS_OFF_WIDTH), CAPS_OFF_WIDTH)
