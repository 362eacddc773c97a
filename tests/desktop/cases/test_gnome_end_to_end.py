"""Tavrin on GNOME under Wayland: the real program in a headless GNOME Shell with Tavrin's extension,
the input sources us, de and ru, and foot windows of made-up applications; driven from outside
(the tests' helper extension activates windows, Tavrin's extension switches sources). Tavrin's windows
are X windows on the Shell's Xwayland. What every session shares (per-application memory, rules, Caps
Lock) is in scenarios.py; this is what only GNOME has."""

import os
import re
import shutil
import time
import unittest

from gnome_session import GnomeSession
from tavrin_app import Tavrin, TavrinTestCase, layout_hud_width

# The HUD width of "Russian" as Tavrin shows it, as in test_end_to_end.py.
RUSSIAN_WIDTH = layout_hud_width("Russian")
ENGLISH, GERMAN, RUSSIAN = 0, 1, 2
ENABLE_HINT = "gnome-extensions enable tavrin@tavrin.app"
# Foo and Bar have no desktop entry (their WM class is their id); Baz's entry names it baz-terminal.
BAZ_ENTRY = "[Desktop Entry]\nType=Application\nName=Baz Terminal\nExec=false\nStartupWMClass=Baz\n"


class GnomeTestCase(TavrinTestCase):
    enable_tavrin_extension = True
    install_tavrin_extension = True

    def setUp(self):
        self.desktop = GnomeSession(enable_tavrin_extension=self.enable_tavrin_extension,
                                    install_tavrin_extension=self.install_tavrin_extension,
                                    desktop_entries={"baz-terminal": BAZ_ENTRY})
        self.desktop.start()
        self.addCleanup(self.desktop.close)
        self.desktop.open_app("Foo")
        self.desktop.open_app("Bar")
        self.desktop.activate("Foo")

    def switch_from_outside(self, index):
        self.desktop.switch_source(index)

    def settings_window(self, tavrin):
        """(x, y, width, height) of Tavrin's settings window once it is on screen."""
        def shown():
            for window in self.desktop.windows(name="Tavrin", pid=tavrin.process.pid):
                x, y, width, height, mapped = self.desktop.window_geometry(window)
                if mapped and width >= 900:
                    return x, y, width, height
            return None
        return self.desktop.wait_for(shown, 10, interval=0.2, message="the settings window did not open")

    def screenshot_of(self, geometry, name):
        """The screen within `geometry`, saved in the session's home (and TAVRIN_SCREENSHOT_DIR when set)."""
        x, y, width, height = geometry
        screen = self.desktop.screenshot(os.path.join(self.desktop.home, "screen.png"))
        path = os.path.join(self.desktop.home, name)
        self.desktop.run("convert", screen, "-crop", f"{width}x{height}+{x}+{y}", "+repage", path)
        if os.environ.get("TAVRIN_SCREENSHOT_DIR"):
            shutil.copy(path, os.environ["TAVRIN_SCREENSHOT_DIR"])
        return path

    def activate_and_time(self, tavrin, app, logged_as):
        """Activates `app` and waits for Tavrin's "Activated" line; returns the seconds between."""
        mark = len(tavrin.log())
        started = time.monotonic()
        self.desktop.activate(app)
        tavrin.wait_for_log(rf"Activated {re.escape(logged_as)}, generation", start=mark)
        return time.monotonic() - started


class GnomeApplicationTest(GnomeTestCase):
    def test_an_application_the_shell_knows_by_its_desktop_entry_is_known_by_the_entrys_id(self):
        tavrin = self.start_tavrin()
        self.assertIn("Session: GNOME", tavrin.output())
        self.switch_from_outside(GERMAN)
        tavrin.wait_for_log(r"Recorded user source for Foo: German \[xkb:de\]")
        # Bar, new to Tavrin, learns the source in effect as it comes to the front.
        self.activate_and_time(tavrin, "Bar", "Bar")
        tavrin.wait_for_log(r"Learned current source for Bar: German \[xkb:de\]")

        # An application the Shell knows by its desktop entry is known by the entry's id; its new window
        # comes to the front.
        mark = len(tavrin.log())
        self.desktop.open_app("Baz")
        tavrin.wait_for_log(r"Activated baz-terminal, generation", start=mark)


class GnomeIndicatorTest(GnomeTestCase):
    def test_signals_from_anybody_but_the_shell_change_nothing(self):
        tavrin = self.start_tavrin()
        forged = [("FocusChanged", "''", "'Evil'", "4242", "0"),
                  ("CurrentInputSourceChanged", "2"),
                  ("CapsLockChanged", "true"),
                  ("Disabled",)]
        for name, *arguments in forged:
            self.desktop.run("gdbus", "emit", "--session", "--object-path", "/app/tavrin/Tavrin/Shell",
                             "--signal", f"app.tavrin.Tavrin.Shell1.{name}", *arguments)
            tavrin.wait_for_log(rf"Ignored {name} from :[\d.]+: only GNOME Shell \(:[\d.]+\) may send it")
        # Still following the Shell, and nothing of the forgeries taken.
        self.activate_and_time(tavrin, "Bar", "Bar")
        self.assertNotIn("Evil", tavrin.log())
        self.assertNotIn("Russian", tavrin.log())
        self.assertIsNone(tavrin.hud())
        self.assertNotIn(ENABLE_HINT, tavrin.output())

    def test_extension_disabled_and_enabled_again_while_tavrin_runs(self):
        tavrin = self.start_tavrin()
        self.desktop.set_extension_enabled(False)
        self.desktop.wait_for(lambda: ENABLE_HINT in tavrin.output(), 5,
                              message="Tavrin did not say how to enable its extension")
        mark = len(tavrin.log())
        self.desktop.activate("Bar")
        self.desktop.set_extension_enabled(True)
        # Bar came to the front while the extension was away: its return tells it.
        tavrin.wait_for_log(r"Activated Bar, generation", timeout=15, start=mark)
        self.activate_and_time(tavrin, "Foo", "Foo")
        tavrin.wait_for_log(r"(Restored|Learned current source for) Foo")
        self.switch_from_outside(RUSSIAN)
        tavrin.wait_for_hud(width=RUSSIAN_WIDTH)
        self.assertEqual(tavrin.output().count(ENABLE_HINT), 1)


class GnomeWithoutExtensionTest(GnomeTestCase):
    enable_tavrin_extension = False

    def test_first_run_opens_the_status_that_tells_how_to_enable_it_and_follows_it(self):
        tavrin = Tavrin(self.desktop, first_run=True)
        self.addCleanup(self.report_failures, tavrin)
        window = self.settings_window(tavrin)
        # A Shell that saw another window used since Tavrin started may open it behind that one.
        self.desktop.activate("Tavrin")
        time.sleep(1)  # painted, and past the Shell's opening animation
        disabled = self.screenshot_of(window, "gnome-status-extension-disabled.png")

        # The pane follows as the extension comes up: the advice goes, the row says it runs.
        self.desktop.set_extension_enabled(True)

        def repainted():
            enabled = self.screenshot_of(window, "gnome-status-extension-enabled.png")
            return self.desktop.run("compare", "-metric", "AE", disabled, enabled, "null:",
                                    check=False).stderr.strip() not in ("0", "")
        self.desktop.wait_for(repainted, 15, interval=0.3, message="the status pane did not follow the extension")

        # Once: a later start without the extension again opens nothing, and still says what to do.
        tavrin.stop()
        self.desktop.set_extension_enabled(False)
        again = Tavrin(self.desktop, first_run=True)
        self.addCleanup(self.report_failures, again)
        self.desktop.wait_for(lambda: ENABLE_HINT in again.output(), 10, message="no hint the second time")
        time.sleep(1)
        self.assertEqual(self.desktop.windows(name="Tavrin", pid=again.process.pid), [])

    def test_tavrin_says_once_how_to_enable_its_extension_and_picks_it_up(self):
        tavrin = Tavrin(self.desktop)
        self.addCleanup(self.report_failures, tavrin)
        self.desktop.wait_for(lambda: ENABLE_HINT in tavrin.output(), 10,
                              message=lambda: f"no hint to enable the extension; output:\n{tavrin.output()}")
        self.assertIn("after the next login", tavrin.output())
        self.desktop.set_extension_enabled(True)
        tavrin.wait_for_log(r"Activated Foo, generation", timeout=15)
        self.activate_and_time(tavrin, "Bar", "Bar")
        self.assertEqual(tavrin.output().count(ENABLE_HINT), 1)


class GnomeExtensionNotInstalledTest(GnomeTestCase):
    enable_tavrin_extension = False
    install_tavrin_extension = False

    def test_first_run_opens_the_status_that_tells_how_to_get_it(self):
        tavrin = Tavrin(self.desktop, first_run=True)
        self.addCleanup(self.report_failures, tavrin)
        window = self.settings_window(tavrin)
        self.assertIn(ENABLE_HINT, tavrin.output())
        time.sleep(1)
        self.screenshot_of(window, "gnome-status-extension-not-installed.png")


if __name__ == "__main__":
    unittest.main()
