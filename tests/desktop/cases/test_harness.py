"""The virtual desktop itself: what every end-to-end test relies on."""

import os
import unittest
from unittest import mock

from desktop import VirtualDesktop


class VirtualDesktopTest(unittest.TestCase):
    def test_private_session_with_layouts_window_manager_and_tray(self):
        with VirtualDesktop(layouts="us,de,ru") as desktop:
            self.assertTrue(desktop.home.startswith(os.path.dirname(desktop.home)))
            self.assertNotEqual(desktop.env["HOME"], os.environ.get("HOME"))
            self.assertTrue(desktop.env["XDG_DATA_HOME"].startswith(desktop.home))
            self.assertIn("unix:", desktop.env["DBUS_SESSION_BUS_ADDRESS"])
            self.assertTrue(desktop.selection_owner("_NET_SYSTEM_TRAY_S0"))
            query = desktop.run("setxkbmap", "-query").stdout
            self.assertIn("us,de,ru", query)

            desktop.switch_source(2)
            self.assertEqual(desktop.current_source(), 2)
            desktop.switch_source(0)
            self.assertEqual(desktop.current_source(), 0)

            foo = desktop.open_app("Foo")
            bar = desktop.open_app("Bar")
            desktop.activate(foo)
            self.assertEqual(desktop.active_window(), foo)
            desktop.activate(bar)
            self.assertEqual(desktop.active_window(), bar)
            x, y, width, height, mapped = desktop.window_geometry(bar)
            self.assertTrue(mapped)
            self.assertGreater(width, 0)

            shot = os.path.join(desktop.home, "shot.png")
            desktop.screenshot(shot)
            self.assertGreater(os.path.getsize(shot), 0)
            processes = [p for p in desktop._processes]
            home = desktop.home

        self.assertTrue(all(p.poll() is not None for p in processes))
        self.assertFalse(os.path.exists(home))

    def test_the_runs_own_session_variables_stay_out(self):
        # As when the tests are started from a terminal in another desktop: its compositor's variables,
        # declared by another kind of session, must not reach this one's programs.
        leaked = {"WAYLAND_DISPLAY": "wayland-9", "SWAYSOCK": "/nonexistent/sway.sock",
                  "HYPRLAND_INSTANCE_SIGNATURE": "elsewhere", "XDG_CURRENT_DESKTOP": "elsewhere"}
        with mock.patch.dict(os.environ, leaked), VirtualDesktop(layouts="us") as desktop:
            seen = dict(line.partition("=")[::2] for line in desktop.run("env").stdout.splitlines())
            for name, value in leaked.items():
                self.assertNotEqual(seen.get(name), value, name)
            self.assertEqual(seen["DISPLAY"], desktop.env["DISPLAY"])


if __name__ == "__main__":
    unittest.main()
