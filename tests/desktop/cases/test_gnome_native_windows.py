"""Tavrin's own windows on GNOME under Wayland, with Tavrin choosing Qt's platform itself, on a monitor
at scale 2. With Qt 6.8 on (it draws its own title bars, which mutter draws for no Wayland window) and
Tavrin's extension showing the HUD, the settings window is a native Wayland window, and a second start
brings it to the front with the activation token the Shell's launcher gave that start. With an older Qt,
or while the extension does not show the HUD (the HUD is then an X window, which only Xwayland keeps on
top), the windows stay on Xwayland."""

import os
import shutil
import unittest

from gnome_session import MONITOR_WIDTH, GnomeSession
from tavrin_app import ENGLISH, Tavrin, TavrinTestCase

QT_VERSION = tuple(int(part) for part in os.environ.get("TAVRIN_QT_VERSION", "0.0").split(".")[:2])
NATIVE_FROM_QT = (6, 8)
APP_ID = "app.tavrin.Tavrin"


class GnomeWindowsTestCase(TavrinTestCase):
    enable_tavrin_extension = True

    def setUp(self):
        self.desktop = GnomeSession(scale=2, qt_platform=None, enable_tavrin_extension=self.enable_tavrin_extension)
        self.desktop.start()
        self.addCleanup(self.desktop.close)
        self.desktop.open_app("Foo")

    def start_again(self, token=None):
        """Starts Tavrin again, as the Shell's launcher does with `token`; that start hands over and ends."""
        second = Tavrin(self.desktop, language=ENGLISH, arguments=["--settings"],
                        env={"XDG_ACTIVATION_TOKEN": token} if token else None)
        self.assertEqual(second.process.wait(timeout=15), 0)

    def wait_for_x_settings_window(self, tavrin):
        self.desktop.wait_for(lambda: self.desktop.windows(name="Tavrin", pid=tavrin.process.pid), 10,
                              message="the settings window did not open on Xwayland")

    def wait_for_front(self, app):
        self.desktop.wait_for(lambda: self.desktop.focused() == app, 10,
                              message=lambda: f"{app} is not in front but {self.desktop.focused()!r}")

    def keep_picture(self, app, name):
        """The screen within the window of `app`, in the screenshot's pixels (the monitor's scale), kept
        in TAVRIN_SCREENSHOT_DIR when that is set."""
        rect = self.desktop.wait_for(lambda: self.desktop.window_rect(app), 10, message=f"no window of {app}")
        screen = self.desktop.screenshot(os.path.join(self.desktop.home, "screen.png"))
        pixels = int(self.desktop.run("identify", "-format", "%w", screen).stdout)
        x, y, width, height = (round(value * pixels / MONITOR_WIDTH) for value in rect)
        path = os.path.join(self.desktop.home, name)
        self.desktop.run("convert", screen, "-crop", f"{width}x{height}+{x}+{y}", "+repage", path)
        if os.environ.get("TAVRIN_SCREENSHOT_DIR"):
            shutil.copy(path, os.environ["TAVRIN_SCREENSHOT_DIR"])
        return path


class WithTheExtensionShowingTheHud(GnomeWindowsTestCase):
    def test_the_settings_window_is_native_from_qt_6_8_on_and_on_xwayland_before(self):
        tavrin = self.start_tavrin(language=ENGLISH)
        self.assertNotIn("may not stay on top", tavrin.output())
        self.start_again(self.desktop.launch_token())
        if QT_VERSION < NATIVE_FROM_QT:
            self.wait_for_x_settings_window(tavrin)
            return
        self.wait_for_front(APP_ID)
        self.assertEqual(self.desktop.window_client(APP_ID), "wayland")
        self.assertEqual(tavrin.windows(), [])  # nothing of Tavrin's on Xwayland
        self.keep_picture(APP_ID, "gnome-native-settings-scale2.png")

    @unittest.skipIf(QT_VERSION < NATIVE_FROM_QT, "Tavrin's windows stay on Xwayland with Qt before 6.8")
    def test_a_second_start_brings_the_native_settings_window_to_the_front(self):
        tavrin = self.start_tavrin(language=ENGLISH)
        self.start_again(self.desktop.launch_token())
        self.wait_for_front(APP_ID)
        self.desktop.activate("Foo")
        self.start_again(self.desktop.launch_token())
        self.wait_for_front(APP_ID)
        self.assertEqual(tavrin.windows(), [])


class WithoutTheExtension(GnomeWindowsTestCase):
    enable_tavrin_extension = False

    def test_the_first_run_status_window_stays_on_xwayland_where_the_hud_is_an_x_window(self):
        tavrin = Tavrin(self.desktop, first_run=True, language=ENGLISH)
        self.addCleanup(self.report_failures, tavrin)
        self.wait_for_x_settings_window(tavrin)
        self.assertIn("Session: GNOME", tavrin.output())
        self.assertNotIn("may not stay on top", tavrin.output())

if __name__ == "__main__":
    unittest.main()
