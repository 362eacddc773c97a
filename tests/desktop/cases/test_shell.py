"""Tavrin's shell on a private desktop: the tray icon in a real tray host, its menu, the settings, help
and about windows it opens, the first run, a second start of the program and its command line.

Set TAVRIN_SHELL_SCREENSHOTS to a folder to keep the screenshots taken on the way."""

import os
import re
import shutil
import subprocess
import unittest

from desktop import VirtualDesktop
from tavrin_app import CHINESE, ENGLISH, Tavrin, TavrinTestCase, data_folder, read_tracker, write_settings

SETTINGS_TITLE = "Tavrin"
HELP_TITLE = "Tavrin 帮助"
ABOUT_TITLE = "关于 Tavrin"
# The same titles where Tavrin runs in English.
ENGLISH_HELP_TITLE = "Tavrin Help"
ENGLISH_ABOUT_TITLE = "About Tavrin"


class ShellTestCase(TavrinTestCase):
    tray = True

    def setUp(self):
        self.desktop = VirtualDesktop(layouts="us,de", tray=self.tray)
        self.desktop.start()
        self.addCleanup(self.desktop.close)
        # Something of another application in front, as on a real desktop.
        self.desktop.activate(self.desktop.open_app("Foo"))

    def keep_screenshot(self, name):
        path = self.desktop.screenshot(os.path.join(self.desktop.home, name))
        folder = os.environ.get("TAVRIN_SHELL_SCREENSHOTS")
        if folder:
            os.makedirs(folder, exist_ok=True)
            shutil.copy(path, os.path.join(folder, name))
        return path

    # --- Tavrin's windows ------------------------------------------------------------------------

    def window(self, tavrin, title):
        """Tavrin's mapped window with this title, or None."""
        ids = self.desktop.windows(name=re.escape(title), pid=tavrin.process.pid)
        return ids[0] if ids else None

    def wait_for_window(self, tavrin, title, timeout=5.0):
        return self.desktop.wait_for(lambda: self.window(tavrin, title), timeout,
                                     message=f"no window {title!r} appeared")

    def assertNoWindow(self, tavrin, title):
        self.assertIsNone(self.window(tavrin, title), f"window {title!r} is on screen")

    def size_hints(self, window):
        """(minimum, maximum) size the window asks the window manager for, each (w, h) or None."""
        text = self.desktop.run("xprop", "-id", str(window), "WM_NORMAL_HINTS").stdout
        sizes = {}
        for kind in ("minimum", "maximum"):
            found = re.search(rf"program specified {kind} size: (\d+) by (\d+)", text)
            sizes[kind] = (int(found.group(1)), int(found.group(2))) if found else None
        return sizes["minimum"], sizes["maximum"]

    def assertWindowSize(self, window, size, minimum, maximum=None):
        x, y, width, height, mapped = self.desktop.window_geometry(window)
        self.assertTrue(mapped)
        self.assertEqual((width, height), size)
        self.assertEqual(self.size_hints(window), (minimum, maximum))

    def type_shortcut_until(self, window, key, done, message):
        """Types `key` into `window` until `done()` holds. The window manager may report the focus a
        moment before Qt has taken it, so a keystroke that arrived too early is typed again."""
        for _ in range(3):
            self.type_shortcut(window, key)
            try:
                self.desktop.wait_for(done, 2)
                return
            except AssertionError:
                continue
        self.fail(message)

    def type_shortcut(self, window, key):
        """Types `key` into `window` once it has the focus."""
        self.desktop.activate(window)
        self.desktop.wait_for(lambda: self.desktop.active_window() == window, 5,
                              message="the window did not get the focus")
        self.desktop.run("xdotool", "key", "--clearmodifiers", key)

    # --- the tray --------------------------------------------------------------------------------

    def ancestors(self, window):
        """The windows containing `window`, innermost first, up to the root."""
        chain = []
        while True:
            tree = self.desktop.run("xwininfo", "-id", str(window), "-tree").stdout
            found = re.search(r"Parent window id: (0x[0-9a-f]+)", tree)
            if not found or "(the root window)" in tree.split("Parent window id:", 1)[1].splitlines()[0]:
                return chain
            window = int(found.group(1), 16)
            chain.append(window)

    def window_class(self, window):
        return self.desktop.run("xprop", "-id", str(window), "WM_CLASS", check=False).stdout

    def open_tray_menu(self, tavrin):
        """Clicks the tray icon and returns the menu's window id once it is on screen."""
        icon = self.desktop.wait_for(tavrin.tray_icon, 5, message="no tray icon")
        before = set(self.desktop.windows(pid=tavrin.process.pid))
        x, y, width, height, _ = self.desktop.window_geometry(icon)

        def menu():
            fresh = [w for w in self.desktop.windows(pid=tavrin.process.pid) if w not in before]
            return fresh[0] if fresh else None
        # A click that lands while a window is still taking the focus, or while the previous menu
        # still holds its grab, can be swallowed; click again then, as a person would.
        for _ in range(3):
            self.desktop.run("xdotool", "mousemove", str(x + width // 2), str(y + height // 2),
                             "click", "1")
            try:
                return self.desktop.wait_for(menu, 2)
            except AssertionError:
                continue
        self.fail("the tray menu did not open")

    def choose_from_tray_menu(self, tavrin, steps_down):
        """Opens the tray menu and chooses the enabled item `steps_down` below the top one with the
        keyboard (settings is the first enabled item, then help, about and quit)."""
        menu = self.open_tray_menu(tavrin)
        keys = ["Down"] * steps_down + ["Return"]
        self.desktop.run("xdotool", "key", "--delay", "50", *keys)
        self.desktop.wait_for(lambda: menu not in self.desktop.windows(pid=tavrin.process.pid), 5,
                              message="the tray menu stayed open")

    def colours(self, window):
        """The number of distinct colours in a window's picture."""
        picture = subprocess.run(["import", "-display", self.desktop.display, "-window", str(window),
                                  "ppm:-"], env=self.desktop.env, capture_output=True, check=True).stdout
        # Binary PPM: "P6", width, height, maximum value, then the pixels.
        header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", picture)
        pixels = picture[header.end():]
        return len({pixels[i:i + 3] for i in range(0, len(pixels), 3)})


class TrayTest(ShellTestCase):
    def test_icon_is_embedded_in_the_tray_host(self):
        tavrin = self.start_tavrin()
        icon = self.desktop.wait_for(tavrin.tray_icon, 5, message="no tray icon")
        host = self.desktop.tray_host
        hosts = [w for w in self.ancestors(icon) if f'"{host}"' in self.window_class(w)]
        self.assertTrue(hosts, f"the icon is not inside {host}'s window")
        # And the other way round: xwininfo lists the icon in the tray's tree.
        tree = self.desktop.run("xwininfo", "-id", str(hosts[-1]), "-tree").stdout
        self.assertIn(hex(icon), tree)

    def test_menu_opens_on_a_click_and_opens_the_windows(self):
        self.check_menu_and_windows(CHINESE, HELP_TITLE, ABOUT_TITLE)

    def test_menu_and_windows_in_english(self):
        self.check_menu_and_windows(ENGLISH, ENGLISH_HELP_TITLE, ENGLISH_ABOUT_TITLE)

    def check_menu_and_windows(self, language, help_title, about_title):
        tavrin = self.start_tavrin(language=language)
        menu = self.open_tray_menu(tavrin)
        x, y, width, height, mapped = self.desktop.window_geometry(menu)
        self.keep_screenshot(f"tray-menu-{language}.png")
        self.assertGreater(height, 100)  # six items and three separators
        self.assertGreater(width, 80)
        self.assertGreater(self.colours(menu), 10)  # text drawn, not an empty box
        self.desktop.run("xdotool", "key", "Escape")

        self.choose_from_tray_menu(tavrin, 1)
        settings = self.wait_for_window(tavrin, SETTINGS_TITLE)
        self.assertWindowSize(settings, (900, 700), (900, 700))
        self.assertEqual(self.desktop.active_window(), settings)
        self.keep_screenshot(f"settings-{language}.png")

        self.choose_from_tray_menu(tavrin, 2)
        self.assertWindowSize(self.wait_for_window(tavrin, help_title), (600, 640), (540, 520))
        self.keep_screenshot(f"help-{language}.png")

        self.choose_from_tray_menu(tavrin, 3)
        self.assertWindowSize(self.wait_for_window(tavrin, about_title), (400, 300), (400, 300), (400, 300))
        self.keep_screenshot(f"about-{language}.png")

    def test_quit_from_the_menu_ends_tavrin(self):
        tavrin = Tavrin(self.desktop)
        tavrin.wait_until_ready()
        # The memory is saved once more on the way out.
        os.remove(os.path.join(data_folder(self.desktop), "appIMTracker.json"))
        self.choose_from_tray_menu(tavrin, 4)
        self.assertEqual(tavrin.process.wait(5), 0)
        self.assertIn("Foo", read_tracker(self.desktop))


class ShortcutTest(ShellTestCase):
    def test_menu_bar_shortcuts_work_in_tavrins_windows(self):
        tavrin = self.start_tavrin()
        self.choose_from_tray_menu(tavrin, 2)
        help_window = self.wait_for_window(tavrin, HELP_TITLE)
        self.assertNoWindow(tavrin, SETTINGS_TITLE)

        # Ctrl+, in the help window opens the settings.
        self.type_shortcut_until(help_window, "ctrl+comma", lambda: self.window(tavrin, SETTINGS_TITLE) is not None,
                                 "Ctrl+, did not open the settings window")
        settings = self.wait_for_window(tavrin, SETTINGS_TITLE)
        # Ctrl+W hides it; it comes back as it was.
        self.type_shortcut_until(settings, "ctrl+w", lambda: self.window(tavrin, SETTINGS_TITLE) is None,
                                 "Ctrl+W did not close the settings window")
        tavrin.assert_running()


class FirstRunTest(ShellTestCase):
    def test_first_run_opens_the_settings_once(self):
        first = self.start_tavrin(first_run=True)
        settings = self.wait_for_window(first, SETTINGS_TITLE)
        self.assertWindowSize(settings, (900, 700), (900, 700))
        self.keep_screenshot("first-run.png")
        first.stop()
        with open(os.path.join(self.desktop.env["XDG_CONFIG_HOME"], "Tavrin", "Tavrin.conf")) as file:
            self.assertIn("hasPresentedInitialSettings=true", file.read())

        second = self.start_tavrin(first_run=True)  # writes nothing: the flag stays as the first left it
        self.assertNoWindow(second, SETTINGS_TITLE)

    def test_settings_on_every_launch_when_asked(self):
        write_settings(self.desktop, showSettingsOnLaunch=True)
        for _ in range(2):
            tavrin = self.start_tavrin()
            self.wait_for_window(tavrin, SETTINGS_TITLE)
            tavrin.stop()


class ReopenTest(ShellTestCase):
    def test_a_second_start_opens_the_running_ones_settings_and_ends(self):
        tavrin = self.start_tavrin()
        self.assertNoWindow(tavrin, SETTINGS_TITLE)
        for _ in range(2):
            second = self.desktop.run(self.desktop.tavrin_binary, check=False, timeout=10)
            self.assertEqual(second.returncode, 0, second.stderr)
            settings = self.wait_for_window(tavrin, SETTINGS_TITLE)
            self.assertEqual(self.desktop.active_window(), settings)
            # Ctrl+W hides it, also once it has been hidden and shown again.
            self.type_shortcut_until(settings, "ctrl+w", lambda: self.window(tavrin, SETTINGS_TITLE) is None,
                                     "Ctrl+W did not close the reopened settings window")
        self.keep_screenshot("after-reopen.png")

    def test_a_socket_left_by_a_killed_run_is_taken_over(self):
        killed = Tavrin(self.desktop)
        killed.wait_until_ready()
        self.desktop.run("kill", "-KILL", str(killed.process.pid))
        killed.process.wait(5)
        killed.stopped = True
        runtime = self.desktop.env["XDG_RUNTIME_DIR"]
        self.assertTrue([name for name in os.listdir(runtime) if name.startswith("app.tavrin.Tavrin-")],
                        "the killed run left no socket behind")

        tavrin = self.start_tavrin()
        second = self.desktop.run(self.desktop.tavrin_binary, check=False, timeout=10)
        self.assertEqual(second.returncode, 0, second.stderr)
        self.wait_for_window(tavrin, SETTINGS_TITLE)


    def test_two_starts_at_the_same_moment_leave_one_tavrin(self):
        starts = [Tavrin(self.desktop) for _ in range(2)]
        ended = self.desktop.wait_for(lambda: [t for t in starts if t.process.poll() is not None], 10,
                                      message="both starts kept running")
        self.assertEqual(len(ended), 1)
        self.assertEqual(ended[0].process.returncode, 0, ended[0].log())
        ended[0].stopped = True
        running = next(t for t in starts if t is not ended[0])
        self.addCleanup(self.report_failures, running)
        running.wait_until_ready()
        self.desktop.wait_for(running.tray_icon, 5, message="no tray icon")
        second = self.desktop.run(self.desktop.tavrin_binary, check=False, timeout=10)
        self.assertEqual(second.returncode, 0, second.stderr)
        self.wait_for_window(running, SETTINGS_TITLE)


class CommandLineTest(ShellTestCase):
    def test_settings_option_opens_the_running_ones_settings(self):
        tavrin = self.start_tavrin()
        asked = self.desktop.run(self.desktop.tavrin_binary, "--settings", check=False, timeout=10)
        self.assertEqual(asked.returncode, 0, asked.stderr)
        self.wait_for_window(tavrin, SETTINGS_TITLE)

    def test_settings_option_without_a_running_tavrin_starts_one_showing_them(self):
        tavrin = Tavrin(self.desktop, arguments=["--settings"])
        self.addCleanup(self.report_failures, tavrin)
        tavrin.wait_until_ready()
        self.wait_for_window(tavrin, SETTINGS_TITLE)

    def test_quit_option_ends_the_running_one_saving_first(self):
        tavrin = Tavrin(self.desktop)
        tavrin.wait_until_ready()
        os.remove(os.path.join(data_folder(self.desktop), "appIMTracker.json"))
        asked = self.desktop.run(self.desktop.tavrin_binary, "--quit", check=False, timeout=10)
        self.assertEqual(asked.returncode, 0, asked.stderr)
        self.assertEqual(tavrin.process.wait(5), 0)
        tavrin.stopped = True
        self.assertIn("Foo", read_tracker(self.desktop))

    def test_quit_option_without_a_running_tavrin_says_so(self):
        asked = self.desktop.run(self.desktop.tavrin_binary, "--quit", check=False, timeout=10)
        self.assertEqual(asked.returncode, 1)
        self.assertEqual(asked.stdout, "Tavrin: no running Tavrin to quit\n")

    def test_answers_that_need_no_display(self):
        # No display, no session bus: nothing of the desktop is reached.
        environment = {key: value for key, value in self.desktop.env.items()
                       if key not in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS")}
        cases = [
            (["--help"], 0, r"Usage: .*tavrin \[options\](.|\n)*--settings(.|\n)*--quit", None),
            (["--version"], 0, r"^Tavrin \d+\.\d+\.\d+\n$", None),
            (["--bogus"], 2, None, r"^tavrin: Unknown option 'bogus'\.\n\nUsage: "),
            (["stray"], 2, None, r"^tavrin: Unexpected argument 'stray'\.\n\nUsage: "),
        ]
        for arguments, code, stdout, stderr in cases:
            with self.subTest(arguments=arguments):
                result = subprocess.run([self.desktop.tavrin_binary, *arguments], env=environment,
                                        capture_output=True, text=True, timeout=10)
                self.assertEqual(result.returncode, code, result.stderr)
                if stdout:
                    self.assertRegex(result.stdout, stdout)
                if stderr:
                    self.assertRegex(result.stderr, stderr)
                    self.assertEqual(result.stdout, "")


class NoTrayHostTest(ShellTestCase):
    tray = False

    def test_tavrin_runs_without_a_tray_and_still_reopens(self):
        tavrin = self.start_tavrin()
        second = self.desktop.run(self.desktop.tavrin_binary, check=False, timeout=10)
        self.assertEqual(second.returncode, 0, second.stderr)
        self.wait_for_window(tavrin, SETTINGS_TITLE)
        tavrin.assert_running()


if __name__ == "__main__":
    unittest.main()
