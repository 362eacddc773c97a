"""Tavrin when what it stands on fails or is missing: the X server going away under it, a desktop
without a window manager, a tray host that comes after it, input-method daemons killed and started
again while applications switch."""

import os
import re
import signal
import time
import unittest

from desktop import VirtualDesktop
from input_method_daemons import Fcitx5, IBus, open_xterm
from tavrin_app import Tavrin, read_tracker, wait_for_tracker
from test_end_to_end import GERMAN, GERMAN_WIDTH, RUSSIAN, DesktopTestCase
from test_input_methods import FCITX5_KEYBOARD, FCITX5_PINYIN, IBUS_ENGLISH, IBUS_PINYIN, InputMethodTestCase

X_SERVER_GONE = "Tavrin: the X server went away; saved and quitting"


class XServerGoneTest(DesktopTestCase):
    def test_tavrin_saves_its_memory_and_quits_with_one_line(self):
        foo = self.desktop.open_xterm("Foo")
        bar = self.desktop.open_xterm("Bar")
        self.desktop.activate(bar)
        # Not start_tavrin: its clean-up expects Tavrin still running at the end.
        tavrin = Tavrin(self.desktop)
        tavrin.wait_until_ready(self.ready_timeout)
        self.desktop.activate(foo)
        tavrin.wait_for_log(r"Learned current source for Foo")
        self.desktop.lock_group(RUSSIAN)
        tavrin.wait_for_log(r"Recorded user source for Foo: Russian \[xkb:ru\]")

        self.desktop.x_server.send_signal(signal.SIGKILL)
        self.desktop.wait_for(lambda: tavrin.process.poll() is not None, 10,
                              message=lambda: f"Tavrin still runs without its X server; log:\n"
                                              f"{tavrin.log()[-3000:]}")
        tavrin.stopped = True

        # 1, as any program that lost its display; never a signal (a crash or an abort).
        self.assertEqual(tavrin.process.returncode, 1, tavrin.log()[-3000:])
        lines = tavrin.output().splitlines()
        self.assertEqual(lines[-1], X_SERVER_GONE, tavrin.output())
        self.assertEqual(lines.count(X_SERVER_GONE), 1)
        self.assertNotIn("Failed", tavrin.output())
        self.assertNotRegex(tavrin.log(), r"ERROR: \w+Sanitizer|runtime error:")
        self.assertEqual((read_tracker(self.desktop) or {}).get("Foo"),
                         {"name": "Russian", "sourceID": "xkb:ru"})


class NoWindowManagerTest(DesktopTestCase):
    def setUp(self):
        self.desktop = VirtualDesktop(layouts="us,de,ru", window_manager=False)
        self.desktop.start()
        self.addCleanup(self.desktop.close)

    def test_layout_switch_shows_the_hud(self):
        tavrin = Tavrin(self.desktop)
        self.addCleanup(self.report_failures, tavrin)
        # Nothing is in front without a window manager, so there is no first capture to wait for.
        self.desktop.wait_for(lambda: re.search(r"^Input sources: xkb$", tavrin.output(), re.MULTILINE),
                              self.ready_timeout, message=lambda: f"no backend announced:\n{tavrin.output()}")
        # Past the half second after start-up in which Tavrin shows no input-method HUD.
        time.sleep(0.8)

        self.desktop.lock_group(GERMAN)
        tavrin.wait_for_hud(width=GERMAN_WIDTH)


class LateTrayHostTest(DesktopTestCase):
    def setUp(self):
        self.desktop = VirtualDesktop(layouts="us,de", tray=False)
        self.desktop.start()
        self.addCleanup(self.desktop.close)
        self.desktop.activate(self.desktop.open_xterm("Foo"))

    def test_icon_appears_once_a_tray_host_starts(self):
        tavrin = self.start_tavrin()
        self.assertIsNone(tavrin.tray_icon())

        self.desktop._start_tray()
        self.desktop.wait_for(tavrin.tray_icon, 10, message="no tray icon after the tray host started")


class DaemonRestartsCase(InputMethodTestCase):
    """Foo and Bar, each with its own input method, switching while the framework's daemon is killed
    and started again `restarts` times."""

    restarts = 3

    def note_memory(self, tavrin, moment):
        """Called "before" the first kill and "after" the last start; bench/faults measures here."""

    def switch_through_restarts(self, tavrin, foo, bar, backend):
        backends = [backend]
        self.note_memory(tavrin, "before")
        for _ in range(self.restarts):
            self.daemon.kill()
            backends.append("xkb")
            self.wait_for_backends(tavrin, *backends)
            # Applications keep switching while the daemon is gone, and once it is back.
            for window in (bar, foo, bar):
                self.desktop.activate(window)
            self.start_daemon()
            backends.append(backend)
            self.wait_for_backends(tavrin, *backends)
            for window in (foo, bar):
                self.desktop.activate(window)
            tavrin.assert_running()
        self.note_memory(tavrin, "after")

    def assert_restores(self, tavrin, window, application, pattern, unique_name):
        mark = len(tavrin.log())
        self.desktop.activate(window)
        self.wait_for_restore(tavrin, application, pattern, mark)
        self.daemon.wait_for_current(unique_name)


class Fcitx5RestartsTest(DaemonRestartsCase):
    def setUp(self):
        super().setUp()
        self.daemon = Fcitx5(self.desktop)
        self.start_daemon()

    def start_daemon(self):
        self.daemon.start()

    def test_memory_outlives_repeated_crashes_of_fcitx5(self):
        foo = self.daemon.focused_xterm("Foo")
        bar = self.daemon.focused_xterm("Bar")
        tavrin = self.start_tavrin_in_front_of("Bar", FCITX5_KEYBOARD, "fcitx5")
        self.desktop.activate(foo)
        tavrin.wait_for_log(rf"Learned current source for Foo: {FCITX5_KEYBOARD}")
        self.daemon.switch_to("pinyin")
        tavrin.wait_for_log(rf"Recorded user source for Foo: {FCITX5_PINYIN}")
        memory = {"Foo": {"name": "简体拼音", "sourceID": "pinyin"},
                  "Bar": {"name": "Keyboard - English (US)", "sourceID": "keyboard-us"}}

        self.switch_through_restarts(tavrin, foo, bar, "fcitx5")

        wait_for_tracker(self.desktop, memory)
        self.assert_restores(tavrin, foo, "Foo", FCITX5_PINYIN, "pinyin")
        self.assert_restores(tavrin, bar, "Bar", FCITX5_KEYBOARD, "keyboard-us")
        wait_for_tracker(self.desktop, memory)


class IBusRestartsTest(DaemonRestartsCase):
    def setUp(self):
        super().setUp()
        self.daemon = IBus(self.desktop)
        self.start_daemon()

    def start_daemon(self):
        self.daemon.start()
        self.daemon.switch_to("xkb:us::eng")
        self.daemon.wait_for_current("xkb:us::eng")

    def test_memory_outlives_repeated_crashes_of_ibus(self):
        _, foo = open_xterm(self.desktop, "Foo", "ibus")
        _, bar = open_xterm(self.desktop, "Bar", "ibus")
        self.desktop.activate(bar)
        tavrin = self.start_tavrin_in_front_of("Bar", IBUS_ENGLISH, "ibus")
        self.desktop.activate(foo)
        tavrin.wait_for_log(rf"Learned current source for Foo: {IBUS_ENGLISH}")
        self.daemon.switch_to("libpinyin")
        tavrin.wait_for_log(rf"Recorded user source for Foo: {IBUS_PINYIN}")
        memory = {"Foo": {"name": "简体拼音", "sourceID": "libpinyin"},
                  "Bar": {"name": "English (US)", "sourceID": "xkb:us::eng"}}

        self.switch_through_restarts(tavrin, foo, bar, "ibus")

        wait_for_tracker(self.desktop, memory)
        self.assert_restores(tavrin, foo, "Foo", IBUS_PINYIN, "libpinyin")
        self.assert_restores(tavrin, bar, "Bar", IBUS_ENGLISH, "xkb:us::eng")
        wait_for_tracker(self.desktop, memory)


if __name__ == "__main__":
    unittest.main()
