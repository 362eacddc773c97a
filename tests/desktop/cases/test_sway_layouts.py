"""sway's own keyboard layouts in a headless sway: the session line names them, IBus goes before them
where it runs, a reload keeps them, and a switch that comes while a restore is pending is nobody's choice.
The shared scenarios (scenarios.py) run on them too (test_scenarios.py on the session "sway")."""

import re
import unittest

from scenarios import ScenarioTestCase
from tavrin_app import wait_for_tracker

SESSION_LINE = ("Session: sway (Wayland): applications via foreign-toplevel, layouts via sway IPC, "
                "Caps Lock via keyboard LEDs")


class SwayLayoutsTest(ScenarioTestCase):
    session_name = "sway"

    def test_the_session_line_names_sways_layouts(self):
        tavrin = self.start_tavrin_behind("Foo")
        self.assertIn(SESSION_LINE + "\n", tavrin.output())
        self.assertRegex(tavrin.output(), r"(?m)^Input sources: xkb$")
        self.assertNotIn("Tavrin: ", tavrin.output())

    def test_a_reload_keeps_the_layouts(self):
        tavrin = self.start_tavrin_behind("Foo")
        self.desktop.swaymsg("reload")
        self.desktop.switch_source(2)
        tavrin.wait_for_log(rf"Recorded user source for Foo: {self.source(2)}")
        wait_for_tracker(self.desktop, key="Foo", expected=self.record(2))

    def test_a_switch_while_the_restore_is_pending_is_no_choice_of_the_users(self):
        tavrin = self.start_tavrin_behind("Foo", "Bar")
        self.activate(tavrin, "Foo")
        tavrin.wait_for_log(rf"Learned current source for Foo: {self.source(0)}")
        self.desktop.switch_source(1)
        tavrin.wait_for_log(rf"Recorded user source for Foo: {self.source(1)}")
        self.restore(tavrin, "Bar", 0)

        # The restore selects 0.06 s after the activation: the switch must come from outside in between,
        # so it is sent as soon as Tavrin logs the activation. One that came only after the restore had
        # selected (it is then what the restore finds) is tried again.
        restored = rf"Restored Foo, target={self.source(1)}, selected=true, actual=(.*)"
        target = "{} [{}]".format(*self.desktop.sources[1])
        for attempt in range(4):
            mark = len(tavrin.log())
            self.desktop._focus("Foo")
            self.desktop.wait_for(lambda: re.search(r"Activated Foo, generation", tavrin.log()[mark:]),
                                  timeout=3, interval=0.002)
            self.desktop.switch_source(2)
            in_time = "Restored Foo" not in tavrin.log()[mark:]
            actual = re.search(restored, tavrin.wait_for_log(restored, start=mark)).group(1)
            if in_time and actual.strip() == target:
                break
            self.restore(tavrin, "Bar", 0)
        else:
            self.fail("no switch from outside came between the activation and the restore's selection, or "
                      "it won over the restore")
        self.desktop.wait_for_source(1)
        self.assertNotIn("Recorded user source for Foo", tavrin.log()[mark:])
        wait_for_tracker(self.desktop, {"Foo": self.record(1), "Bar": self.record(0)})
        print(f"\nsway: a switch {attempt + 1} attempt(s) after an activation came while the restore was pending")


class SwayWithIBusTest(ScenarioTestCase):
    """IBus's engines where IBus runs, though sway has a keyboard with its layouts too."""

    session_name = "sway"

    def setUp(self):
        super().setUp()
        self.desktop.prepare_ibus_sources()

    def test_ibus_goes_before_sways_layouts(self):
        tavrin = self.start_tavrin_behind("Foo", "Bar")
        self.assertRegex(tavrin.output(), r"(?m)^Input sources: ibus$")
        self.assertIn(SESSION_LINE, tavrin.output())
        self.activate(tavrin, "Foo")
        self.desktop.switch_source(2)
        tavrin.wait_for_log(rf"Recorded user source for Foo: {self.source(2)}")
        self.restore(tavrin, "Bar", 0)
        # sway's own layout switch is no input method's: only the IBus switch after it is recorded.
        mark = len(tavrin.log())
        self.desktop.swaymsg("input type:keyboard xkb_switch_layout 1")
        self.desktop.switch_source(1)
        tavrin.wait_for_log(rf"Recorded user source for Bar: {self.source(1)}", start=mark)
        self.assertEqual(len(re.findall("Recorded user source", tavrin.log()[mark:])), 1)


if __name__ == "__main__":
    unittest.main()
