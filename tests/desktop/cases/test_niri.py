"""niri's IPC going away and coming back (niri restarting), on the niri session (niri_session.py: sway's
windows, niri's IPC from a stand-in built from niri's own types). The shared scenarios (scenarios.py) run
on this session too, with niri's layouts."""

import unittest

from niri_session import NiriSession
from tavrin_app import TavrinTestCase

GERMAN = r"German \[xkb:de\]"


class NiriIpcFaultTest(TavrinTestCase):
    def setUp(self):
        self.desktop = NiriSession()
        self.desktop.start()
        self.addCleanup(self.desktop.close)
        self.desktop.prepare_sources()

    def test_memory_survives_niri_going_away_and_coming_back(self):
        self.desktop.open_app("Foo")
        self.desktop.open_app("Bar")
        asked = len(self.desktop.stand_in_requests())
        tavrin = self.start_tavrin()
        self.assertRegex(tavrin.output(), self.desktop.announcement)
        tavrin.wait_for_log(r"Captured initial Bar: English \(US\) \[xkb:us\]", timeout=self.ready_timeout)
        # Tavrin keeps niri's event stream and asks for each request on a connection of its own.
        self.assertEqual(self.desktop.stand_in_requests()[asked:asked + 2], ['"EventStream"', '"KeyboardLayouts"'])
        self.desktop.activate("Foo")
        tavrin.wait_for_log(r"Activated Foo, generation")
        self.desktop.switch_source(1)
        tavrin.wait_for_log(rf"Recorded user source for Foo: {GERMAN}")

        self.desktop.stop_stand_in()
        self.desktop.activate("Bar")
        tavrin.wait_for_log(r"Activated Bar, generation")
        tavrin.assert_running()
        # Back with English current, as niri starts: Tavrin finds it again after its backoff (0.5 s, then
        # doubling) and reads the layouts again.
        self.desktop.start_stand_in()
        self.desktop.wait_for(lambda: '"KeyboardLayouts"' in self.desktop.stand_in_requests(), 10,
                              message="Tavrin did not connect to niri's IPC again")
        mark = len(tavrin.log())
        self.desktop.activate("Foo")
        self.desktop.wait_for_source(1, timeout=self.desktop.restore_timeout)
        tavrin.wait_for_log(rf"Restored Foo, target={GERMAN}, selected=true", start=mark)
        self.assertIn('{"Action":{"SwitchLayout":{"layout":{"Index":1}}}}', self.desktop.stand_in_requests())
        self.assertEqual(tavrin.output().count("Tavrin: niri's IPC"), 1, tavrin.output())


if __name__ == "__main__":
    unittest.main()
