"""Tavrin when what it stands on fails or is missing: the X server going away under it, a desktop
without a window manager, a tray host that comes after it, input-method daemons killed and started
again while applications switch."""

import re
import signal
import time
import unittest

from desktop import VirtualDesktop
from input_method_daemons import Fcitx5, IBus, open_xterm
from tavrin_app import Tavrin, read_tracker, wait_for_tracker
from test_end_to_end import GERMAN, GERMAN_WIDTH, RUSSIAN, DesktopTestCase
from test_input_methods import (FCITX5_KEYBOARD, FCITX5_PINYIN, IBUS_ENGLISH, IBUS_PINYIN, KEYMAP_ENGLISH_WIDTH,
                                LONG_NAME_WIDTH, InputMethodTestCase)

X_SERVER_GONE = "Tavrin: the X server went away; saved and quitting"


class XServerGoneTest(DesktopTestCase):
    def test_tavrin_saves_its_memory_and_quits_with_one_line(self):
        foo = self.desktop.open_app("Foo")
        bar = self.desktop.open_app("Bar")
        self.desktop.activate(bar)
        # Not start_tavrin: its clean-up expects Tavrin still running at the end.
        tavrin = Tavrin(self.desktop)
        tavrin.wait_until_ready(self.ready_timeout)
        self.desktop.activate(foo)
        tavrin.wait_for_log(r"Learned current source for Foo")
        self.desktop.switch_source(RUSSIAN)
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

        self.desktop.switch_source(GERMAN)
        tavrin.wait_for_hud(width=GERMAN_WIDTH)


class LateTrayHostTest(DesktopTestCase):
    def setUp(self):
        self.desktop = VirtualDesktop(layouts="us,de", tray=False)
        self.desktop.start()
        self.addCleanup(self.desktop.close)
        self.desktop.activate(self.desktop.open_app("Foo"))

    def test_icon_appears_once_a_tray_host_starts(self):
        tavrin = self.start_tavrin()
        self.assertIsNone(tavrin.tray_icon())

        self.desktop.start_tray()
        self.desktop.wait_for(tavrin.tray_icon, 10, message="no tray icon after the tray host started")


class DaemonRestartsCase(InputMethodTestCase):
    """Foo and Bar, each with its own input method, switching while the framework's daemon is killed
    and started again `restarts` times. The subclasses say how to start the daemon and what the two
    applications have."""

    restarts = 3

    def note_memory(self, tavrin, moment):
        """Called "before" the first kill, after the "first" restart and "after" the last one;
        bench/faults measures here."""

    def assert_restores(self, tavrin, window, application, pattern, unique_name):
        mark = len(tavrin.log())
        self.desktop.activate(window)
        # While the daemon was gone a keyboard layout of the same name may have stood in (a restore
        # falls back to the name), so the target may carry its id; what is in effect is the method.
        same_name = pattern.rsplit(r" \[", 1)[0] + r" \[[^\]]*\]"
        self.wait_for_restore(tavrin, application, same_name, mark, actual=pattern)
        self.daemon.wait_for_current(unique_name)

    def assert_memory_outlives_restarts(self, switch_while_gone):
        tavrin, foo, bar = self.start_with_memory()
        backends = [self.backend]
        self.note_memory(tavrin, "before")
        for restart in range(self.restarts):
            self.daemon.kill()
            backends.append("xkb")
            self.wait_for_backends(tavrin, *backends)
            self.wait_for_layouts_answer(tavrin)
            if switch_while_gone:
                # Neither application's input method can be had from the keyboard layouts.
                mark = len(tavrin.log())
                self.desktop.activate(bar)
                tavrin.wait_for_log(r"Restored Bar, ", start=mark)
                self.desktop.activate(foo)
            # Whatever the keyboard layouts showed is gone before the daemon's first answer can show.
            tavrin.wait_for_hud_hidden()
            self.daemon.start()
            backends.append(self.backend)
            self.wait_for_backends(tavrin, *backends)
            self.wait_for_first_answer(tavrin)
            # Foo is in front after the start and after each round, so Bar comes first.
            for window, application, (pattern, unique_name, _) in ((bar, "Bar", self.bar_method),
                                                                   (foo, "Foo", self.foo_method)):
                self.assert_restores(tavrin, window, application, pattern, unique_name)
            if restart == 0:
                self.note_memory(tavrin, "first")
        self.note_memory(tavrin, "after")
        wait_for_tracker(self.desktop, {"Foo": self.foo_method[2], "Bar": self.bar_method[2]})

    def test_memory_outlives_repeated_crashes_of_the_daemon(self):
        self.assert_memory_outlives_restarts(switch_while_gone=False)

    # A restore that cannot select its target (the daemon is gone, so are its input methods) keeps the
    # application's memory rather than the keyboard layout in effect instead.
    def test_memory_outlives_switches_while_the_daemon_is_gone(self):
        self.assert_memory_outlives_restarts(switch_while_gone=True)


class Fcitx5RestartsTest(DaemonRestartsCase):
    backend = "fcitx5"
    # (log pattern, unique name, tracker entry)
    foo_method = (FCITX5_PINYIN, "pinyin", {"name": "简体拼音", "sourceID": "pinyin"})
    bar_method = (FCITX5_KEYBOARD, "keyboard-us",
                  {"name": "Keyboard - English (US)", "sourceID": "keyboard-us"})

    def setUp(self):
        super().setUp()
        self.daemon = Fcitx5(self.desktop)
        self.daemon.start()

    def wait_for_layouts_answer(self, tavrin):
        tavrin.wait_for_hud(width=KEYMAP_ENGLISH_WIDTH)

    def wait_for_first_answer(self, tavrin):
        tavrin.wait_for_hud(width=LONG_NAME_WIDTH)  # fcitx5 starts with its keyboard layout

    def start_with_memory(self):
        """Tavrin with Bar in front, and Foo given pinyin; returns (tavrin, foo, bar)."""
        foo = self.daemon.focused_xterm("Foo")
        bar = self.daemon.focused_xterm("Bar")
        tavrin = self.start_tavrin_in_front_of("Bar", FCITX5_KEYBOARD, "fcitx5")
        self.desktop.activate(foo)
        tavrin.wait_for_log(rf"Learned current source for Foo: {FCITX5_KEYBOARD}")
        self.daemon.switch_to("pinyin")
        tavrin.wait_for_log(rf"Recorded user source for Foo: {FCITX5_PINYIN}")
        return tavrin, foo, bar


class IBusRestartsTest(DaemonRestartsCase):
    backend = "ibus"
    foo_method = (IBUS_PINYIN, "libpinyin", {"name": "简体拼音", "sourceID": "libpinyin"})
    bar_method = (IBUS_ENGLISH, "xkb:us::eng", {"name": "English (US)", "sourceID": "xkb:us::eng"})

    def setUp(self):
        super().setUp()
        self.daemon = IBus(self.desktop)
        self.daemon.start()
        self.daemon.switch_to("xkb:us::eng")
        self.daemon.wait_for_current("xkb:us::eng")

    def wait_for_layouts_answer(self, tavrin):
        pass  # the keyboard map's layout is IBus's English engine: nothing changes to show

    def wait_for_first_answer(self, tavrin):
        pass  # a restarted IBus has no engine until one is chosen

    def start_with_memory(self):
        _, foo = open_xterm(self.desktop, "Foo", "ibus")
        _, bar = open_xterm(self.desktop, "Bar", "ibus")
        self.desktop.activate(bar)
        tavrin = self.start_tavrin_in_front_of("Bar", IBUS_ENGLISH, "ibus")
        self.desktop.activate(foo)
        tavrin.wait_for_log(rf"Learned current source for Foo: {IBUS_ENGLISH}")
        self.daemon.switch_to("libpinyin")
        tavrin.wait_for_log(rf"Recorded user source for Foo: {IBUS_PINYIN}")
        return tavrin, foo, bar


del DaemonRestartsCase  # its tests run in the subclasses only


if __name__ == "__main__":
    unittest.main()
