"""Tavrin with the real input-method frameworks: fcitx5 or IBus in the private session, switched from
outside as their hot keys and panels do, with xterm windows of made-up applications using them."""

import re
import unittest

from hud_size import hud_width
from input_method_daemons import FCITX5_SERVICE, Fcitx5, IBus, has_owner, open_xterm
from tavrin_app import layout_hud_width, rule, wait_for_tracker, write_settings
from test_end_to_end import DesktopTestCase

PINYIN_WIDTH = hud_width("简体拼音")
TWO_CHARACTER_WIDTH = hud_width("五笔")  # and 双拼
LONG_NAME_WIDTH = hud_width("Keyboard - English (US)")  # the maximum
KEYMAP_ENGLISH_WIDTH = layout_hud_width("English (US)")  # the keymap's, as Tavrin shows it

FCITX5_KEYBOARD = r"Keyboard - English \(US\) \[keyboard-us\]"
FCITX5_PINYIN = r"简体拼音 \[pinyin\]"
IBUS_ENGLISH = r"English \(US\) \[xkb:us::eng\]"
IBUS_PINYIN = r"简体拼音 \[libpinyin\]"


class InputMethodTestCase(DesktopTestCase):
    def start_tavrin_in_front_of(self, application, current, backend, **options):
        """Starts Tavrin while `application` is in front; returns it once Tavrin has announced
        `backend` and knows the method `current` (a log pattern) of that application."""
        tavrin = self.start_tavrin(**options)
        self.wait_for_backends(tavrin, backend)
        # Tavrin waits for the daemon's first answers before its first look.
        tavrin.wait_for_log(rf"Captured initial {application}: {current}", timeout=self.ready_timeout)
        self.assertNotIn("Recorded user source", tavrin.log())
        return tavrin

    def wait_for_backends(self, tavrin, *names, timeout=10.0):
        """Waits until Tavrin has announced exactly these backends, in this order, on stdout."""
        expected = [f"Input sources: {name}" for name in names]

        def announced():
            tavrin.assert_running()
            return re.findall(r"^Input sources: \w+$", tavrin.output(), re.MULTILINE) == expected
        self.desktop.wait_for(announced, timeout,
                              message=lambda: f"Tavrin's output is not {expected}:\n{tavrin.output()}")

    def wait_for_restore(self, tavrin, application, target, mark, actual=None):
        """Waits for Tavrin's log of a restore that selected `target` and found `actual` in effect."""
        return tavrin.wait_for_log(rf"Restored {application}, target={target}, selected=true, "
                                   rf"actual={actual or target}", timeout=3, start=mark)


class Fcitx5Test(InputMethodTestCase):
    def setUp(self):
        super().setUp()
        self.fcitx5 = Fcitx5(self.desktop)
        self.fcitx5.start()

    def start_tavrin_with(self, *applications, **options):
        """Focused fcitx5 xterms of these applications, the last one in front, and Tavrin; returns
        (tavrin, windows)."""
        windows = [self.fcitx5.focused_xterm(name) for name in applications]
        tavrin = self.start_tavrin_in_front_of(applications[-1], FCITX5_KEYBOARD, "fcitx5", **options)
        return tavrin, windows

    def give_foo_pinyin(self, tavrin, foo, bar):
        """Foo comes to the front, learns fcitx5's keyboard layout and gets pinyin from the user; then
        Bar gets its keyboard layout back from Tavrin. Returns the log's length before Bar came."""
        self.desktop.activate(foo)
        tavrin.wait_for_log(rf"Learned current source for Foo: {FCITX5_KEYBOARD}")
        self.fcitx5.switch_to("pinyin")
        tavrin.wait_for_log(rf"Recorded user source for Foo: {FCITX5_PINYIN}")
        mark = len(tavrin.log())
        self.desktop.activate(bar)
        self.wait_for_restore(tavrin, "Bar", FCITX5_KEYBOARD, mark)
        self.fcitx5.wait_for_current("keyboard-us")
        return mark

    def test_switches_made_in_fcitx5_show_the_input_method_names(self):
        tavrin, _ = self.start_tavrin_with("Foo")

        # Each width differs from the one before, so the HUD seen is the new one.
        for unique_name, name, width in (("pinyin", "简体拼音", PINYIN_WIDTH),
                                         ("wbx", "五笔", TWO_CHARACTER_WIDTH),
                                         ("keyboard-us", "Keyboard - English (US)", LONG_NAME_WIDTH),
                                         ("shuangpin", "双拼", TWO_CHARACTER_WIDTH)):
            with self.subTest(unique_name):
                mark = len(tavrin.log())
                self.fcitx5.switch_to(unique_name)
                tavrin.wait_for_hud(width=width)
                tavrin.wait_for_log(rf"Recorded user source for Foo: {re.escape(name)} "
                                    rf"\[{unique_name}\]", start=mark)
        wait_for_tracker(self.desktop, key="Foo", expected={"name": "双拼", "sourceID": "shuangpin"})

    def test_fcitx5s_hot_key_shows_the_hud_and_is_recorded(self):
        tavrin, _ = self.start_tavrin_with("Foo")
        mark = len(tavrin.log())
        # Ctrl+Space reaches fcitx5 through the xterm's input context, as a user's hot key does.
        self.desktop.run("xdotool", "key", "ctrl+space")
        self.fcitx5.wait_for_current("pinyin")
        tavrin.wait_for_hud(width=PINYIN_WIDTH)
        tavrin.wait_for_log(rf"Recorded user source for Foo: {FCITX5_PINYIN}", start=mark)

    def test_each_application_gets_its_input_method_back(self):
        foo = self.fcitx5.focused_xterm("Foo")
        bar = self.fcitx5.focused_xterm("Bar")
        # fcitx5 keeps one input method for all windows here, so whatever Bar gets back comes from
        # Tavrin alone.
        self.fcitx5.switch_to("pinyin")
        self.desktop.activate(foo)
        self.fcitx5.wait_for_focus(foo)
        self.assertEqual(self.fcitx5.current(), "pinyin", "fcitx5 does not share its input method")
        self.fcitx5.switch_to("keyboard-us")
        self.desktop.activate(bar)
        tavrin = self.start_tavrin_in_front_of("Bar", FCITX5_KEYBOARD, "fcitx5")

        self.give_foo_pinyin(tavrin, foo, bar)
        tavrin.wait_for_hud(width=LONG_NAME_WIDTH)

        mark = len(tavrin.log())
        self.desktop.activate(foo)
        self.wait_for_restore(tavrin, "Foo", FCITX5_PINYIN, mark)
        self.fcitx5.wait_for_current("pinyin")
        tavrin.wait_for_hud(width=PINYIN_WIDTH)
        # Tavrin's own selection is no choice of the user's.
        self.assertNotIn("Recorded user source", tavrin.log()[mark:])
        wait_for_tracker(self.desktop, {
            "Foo": {"name": "简体拼音", "sourceID": "pinyin"},
            "Bar": {"name": "Keyboard - English (US)", "sourceID": "keyboard-us"},
        })

    def test_activation_rule_selects_its_input_method_by_name(self):
        write_settings(self.desktop, appInputMethodRules=[rule("Bar", activation="简体拼音")])
        tavrin, (bar, foo) = self.start_tavrin_with("Bar", "Foo")

        for _ in range(2):
            mark = len(tavrin.log())
            self.desktop.activate(bar)
            self.fcitx5.wait_for_current("pinyin")
            tavrin.wait_for_log(r"Activated Bar, generation=\d+, target=简体拼音 \[no-id\]", start=mark)
            self.wait_for_restore(tavrin, "Bar", r"简体拼音 \[no-id\]", mark, actual=FCITX5_PINYIN)
            # Foo has no rule: it gets its own method back.
            mark = len(tavrin.log())
            self.desktop.activate(foo)
            self.wait_for_restore(tavrin, "Foo", FCITX5_KEYBOARD, mark)
            self.fcitx5.wait_for_current("keyboard-us")

    def test_memory_survives_a_crash_and_restart_of_fcitx5(self):
        tavrin, (foo, bar) = self.start_tavrin_with("Foo", "Bar")
        mark = self.give_foo_pinyin(tavrin, foo, bar)
        self.fcitx5.switch_to("wbx")
        tavrin.wait_for_log(r"Recorded user source for Bar: 五笔 \[wbx\]", start=mark)
        mark = len(tavrin.log())
        self.desktop.activate(foo)
        self.wait_for_restore(tavrin, "Foo", FCITX5_PINYIN, mark)
        pinyin = {"name": "简体拼音", "sourceID": "pinyin"}
        wubi = {"name": "五笔", "sourceID": "wbx"}
        wait_for_tracker(self.desktop, {"Foo": pinyin, "Bar": wubi})
        tavrin.wait_for_hud_hidden()

        # The daemon dies under Foo, whose input method changes with it: nobody chose that.
        mark = len(tavrin.log())
        self.fcitx5.kill()
        self.wait_for_backends(tavrin, "fcitx5", "xkb")
        tavrin.wait_for_hud(width=KEYMAP_ENGLISH_WIDTH)
        # A question to the gone daemon would have made the session bus start it again.
        self.assertEqual(self.fcitx5.others(), [])
        self.assertFalse(has_owner(self.desktop, FCITX5_SERVICE))
        tavrin.wait_for_hud_hidden()

        self.fcitx5.start()
        self.wait_for_backends(tavrin, "fcitx5", "xkb", "fcitx5")
        self.assertEqual(self.fcitx5.others(), [])
        tavrin.wait_for_hud(width=LONG_NAME_WIDTH)  # fcitx5's first answer: its keyboard layout
        self.assertNotIn("Recorded user source", tavrin.log()[mark:])
        wait_for_tracker(self.desktop, {"Foo": pinyin, "Bar": wubi})

        mark = len(tavrin.log())
        self.desktop.activate(bar)
        self.wait_for_restore(tavrin, "Bar", r"五笔 \[wbx\]", mark)
        self.fcitx5.wait_for_current("wbx")
        mark = len(tavrin.log())
        self.desktop.activate(foo)
        self.wait_for_restore(tavrin, "Foo", FCITX5_PINYIN, mark)
        self.fcitx5.wait_for_current("pinyin")
        wait_for_tracker(self.desktop, {"Foo": pinyin, "Bar": wubi})


class IBusTest(InputMethodTestCase):
    def setUp(self):
        super().setUp()
        self.ibus = IBus(self.desktop)
        self.ibus.start()
        self.ibus.switch_to("xkb:us::eng")
        self.ibus.wait_for_current("xkb:us::eng")

    def test_engine_switches_show_and_each_application_gets_its_engine_back(self):
        _, foo = open_xterm(self.desktop, "Foo", "ibus")
        _, bar = open_xterm(self.desktop, "Bar", "ibus")
        self.desktop.activate(bar)
        tavrin = self.start_tavrin_in_front_of("Bar", IBUS_ENGLISH, "ibus")

        self.desktop.activate(foo)
        tavrin.wait_for_log(rf"Learned current source for Foo: {IBUS_ENGLISH}")
        # IBus announces the switch (GlobalEngineChanged); Tavrin does not poll it.
        self.ibus.switch_to("libpinyin")
        tavrin.wait_for_hud(width=PINYIN_WIDTH)
        tavrin.wait_for_log(rf"Recorded user source for Foo: {IBUS_PINYIN}")

        # The engine is global in IBus: Bar's comes back through Tavrin alone.
        mark = len(tavrin.log())
        self.desktop.activate(bar)
        self.wait_for_restore(tavrin, "Bar", IBUS_ENGLISH, mark)
        self.ibus.wait_for_current("xkb:us::eng")

        mark = len(tavrin.log())
        self.desktop.activate(foo)
        self.wait_for_restore(tavrin, "Foo", IBUS_PINYIN, mark)
        self.ibus.wait_for_current("libpinyin")
        wait_for_tracker(self.desktop, {
            "Foo": {"name": "简体拼音", "sourceID": "libpinyin"},
            "Bar": {"name": "English (US)", "sourceID": "xkb:us::eng"},
        })


if __name__ == "__main__":
    unittest.main()
