"""Tavrin in KDE Plasma on Wayland: the real program in a headless KWin with the layouts us, de and ru
and native Wayland windows of made-up applications, driven from outside through KWin's D-Bus API,
org.kde.keyboard, test scripts loaded into KWin and KWin's fake-input protocol. What every session
shares (per-application memory, rules, Caps Lock) is in scenarios.py; this is what only KDE has."""

import json
import os
import re
import unittest

from kwin_session import KWinSession
from tavrin_app import TavrinTestCase, data_folder, wait_for_tracker
from test_end_to_end import RUSSIAN_WIDTH

ENGLISH, GERMAN, RUSSIAN = 0, 1, 2
SESSION_LINE = ("Session: KDE Plasma (Wayland): applications via KWin script, layouts via org.kde.keyboard, "
                "Caps Lock via keystate")
REFUSED_SESSION_LINE = ("Session: KDE Plasma (Wayland): applications via KWin script, layouts via "
                        "org.kde.keyboard, Caps Lock via keyboard LEDs (KWin refused keystate)")
SCRIPT = "tavrin-focus"
KWIN_OBJECT = ("app.tavrin.Tavrin", "/app/tavrin/Tavrin/KWin", "app.tavrin.Tavrin.KWin1")


def source(name, layout):
    return {"name": name, "sourceID": f"xkb:{layout}"}


class KdeTestCase(TavrinTestCase):
    # Whether the session has Tavrin's desktop entry, which grants it KWin's keystate protocol.
    tavrin_entry = True
    ready_timeout = KWinSession.ready_timeout

    def setUp(self):
        self.desktop = KWinSession(layouts="us,de,ru", tavrin_entry=self.tavrin_entry)
        self.desktop.start()
        self.addCleanup(self.desktop.close)

    def start_tavrin_with(self, *applications, **options):
        """Native windows of these applications, the last one in front, and Tavrin, ready."""
        for application in applications:
            self.desktop.open_app(application)
        tavrin = self.start_tavrin(**options)
        if self.tavrin_entry:
            self.assertIn(SESSION_LINE + "\n", tavrin.output(), self.desktop.keystate_decisions())
            self.assertNotIn("keyboard LEDs", tavrin.output())
        tavrin.wait_for_log(rf"Captured initial {applications[-1]}: English \(US\) \[xkb:us\]",
                            timeout=self.ready_timeout)
        return tavrin

    def restore(self, tavrin, application, name, layout, index):
        """Activates `application`; waits until Tavrin has selected `layout` for it and KWin has it."""
        mark = len(tavrin.log())
        self.desktop.activate(application)
        tavrin.wait_for_log(rf"Restored {application}, target={re.escape(name)} \[xkb:{re.escape(layout)}\], selected=true",
                            timeout=5, start=mark)
        self.desktop.wait_for_source(index)


class KdeLayoutTest(KdeTestCase):
    def test_the_hud_is_on_kwins_overlay_and_never_takes_the_focus(self):
        # Clicks through it, above fullscreen windows and its scale: test_hud_overlay.py.
        tavrin = self.start_tavrin_with("Foo")
        self.desktop.switch_source(RUSSIAN)
        tavrin.wait_for_hud(width=RUSSIAN_WIDTH)
        self.assertIsNone(tavrin.hud_window())
        self.assertEqual(self.desktop.focused(), "Foo")

    def test_two_variants_of_one_layout_are_kept_apart(self):
        # Plasma's keyboard settings write kxkbrc, then tell KWin to reload it: KWin 5.27 listens for
        # reloadConfig, KWin 6 watches kxkbrc through KConfig's change signal. The labels are the user's.
        with open(os.path.join(self.desktop.env["XDG_CONFIG_HOME"], "kxkbrc"), "w", encoding="utf-8") as file:
            file.write("[Layout]\nDisplayNames=EN,INT,\nLayoutList=us,us,de\nUse=true\nVariantList=,intl,\n")
        self.desktop.run("gdbus", "emit", "--session", "--object-path", "/Layouts",
                         "--signal", "org.kde.keyboard.reloadConfig")
        self.desktop.run("gdbus", "emit", "--session", "--object-path", "/kxkbrc",
                         "--signal", "org.kde.kconfig.notify.ConfigChanged",
                         "@a{saay} {'Layout': [b'LayoutList', b'VariantList', b'DisplayNames']}")
        self.desktop.wait_for(lambda: "'INT'" in self.desktop.call("org.kde.keyboard", "/Layouts",
                                                                   "org.kde.KeyboardLayouts.getLayoutsList"),
                              timeout=10, message="KWin did not reload kxkbrc")
        tavrin = self.start_tavrin_with("Foo", "Bar")
        self.desktop.activate("Foo")
        tavrin.wait_for_log(r"Learned current source for Foo: English \(US\) \[xkb:us\]")
        mark = len(tavrin.log())
        self.desktop.switch_source(1)
        recorded = tavrin.wait_for_log(r"Recorded user source for Foo: .* \[xkb:us\(intl\)\]", start=mark)
        international = re.search(r"Foo: (.*) \[", recorded).group(1)
        self.restore(tavrin, "Bar", "English (US)", "us", ENGLISH)
        self.restore(tavrin, "Foo", international, "us(intl)", 1)
        wait_for_tracker(self.desktop, {"Foo": source(international, "us(intl)"),
                                         "Bar": source("English (US)", "us")})

    def test_memory_written_in_an_x11_session_restores(self):
        os.makedirs(data_folder(self.desktop), exist_ok=True)
        with open(os.path.join(data_folder(self.desktop), "appIMTracker.json"), "w", encoding="utf-8") as file:
            json.dump({"Foo": source("German", "de"), "Bar": source("Russian", "ru")}, file)
        tavrin = self.start_tavrin_with("Foo", "Baz")
        self.restore(tavrin, "Foo", "German", "de", GERMAN)
        self.restore(tavrin, "Baz", "English (US)", "us", ENGLISH)


class KdeWithoutDesktopEntryTest(KdeTestCase):
    tavrin_entry = False

    def test_the_session_line_says_how_caps_lock_is_read_and_advice_comes_only_with_a_refusal(self):
        tavrin = self.start_tavrin_with("Foo")
        output = tavrin.output()
        advice = re.search(r"^Tavrin: KWin gives its keystate protocol only to .*$", output, re.MULTILINE)
        # Plasma 5 keeps keystate for programs whose desktop entry asks for it; KWin 6.7 offers it to
        # every program, and then there is nothing to advise.
        if self.desktop.kwin_version() >= (6, 7) and SESSION_LINE + "\n" in output:
            self.assertIsNone(advice, output)
            return
        self.assertIn(REFUSED_SESSION_LINE + "\n", output)
        self.assertNotIn("via keystate", output)
        self.assertIsNotNone(advice, output)
        self.assertIn(f"({os.path.realpath(self.desktop.tavrin_binary)})", advice.group(0))
        self.assertIn("X-KDE-Wayland-Interfaces", advice.group(0))


class KdeScriptTest(KdeTestCase):
    def test_calls_from_anyone_but_kwin_are_refused_and_logged(self):
        tavrin = self.start_tavrin_with("Foo")
        mark = len(tavrin.log())
        forged = self.desktop.run("gdbus", "call", "--session", "--dest", KWIN_OBJECT[0], "--object-path",
                                  KWIN_OBJECT[1], "--method", f"{KWIN_OBJECT[2]}.WindowActivated", "{forged}",
                                  "Evil", "evil", "1", "", "0", "0", "100", "100", check=False)
        self.assertNotEqual(forged.returncode, 0)
        self.assertIn("AccessDenied", forged.stderr)
        tavrin.wait_for_log(r"Refused WindowActivated from :1\.\d+: only KWin \(:1\.\d+\) may report windows",
                            start=mark)
        self.assertNotIn("Evil", tavrin.log()[mark:].replace("Refused WindowActivated", ""))
        # The real reports still count.
        self.desktop.open_app("Bar")
        tavrin.wait_for_log(r"Activated Bar, generation=\d+", start=mark)

    def test_script_unloaded_from_outside_is_loaded_again(self):
        tavrin = self.start_tavrin_with("Foo", "Bar")
        first = loaded_script(self.desktop)
        self.assertTrue(self.desktop.unload_script(first))
        self.desktop.wait_for(lambda: loaded_script(self.desktop) not in (None, first)
                              and self.desktop.is_script_loaded(loaded_script(self.desktop)), timeout=15,
                              message="Tavrin did not load its KWin script again")
        mark = len(tavrin.log())
        self.desktop.activate("Foo")
        tavrin.wait_for_log(r"Activated Foo, generation=\d+", start=mark)

    def test_the_script_is_unloaded_when_tavrin_ends(self):
        tavrin = self.start_tavrin_with("Foo")
        name = loaded_script(self.desktop)
        self.assertTrue(self.desktop.is_script_loaded(name))
        self.assertEqual(tavrin.stop(), 0, tavrin.log()[-3000:])
        self.assertFalse(self.desktop.is_script_loaded(name))


def loaded_script(desktop):
    """The name of Tavrin's newest load of its KWin script: the file it gave KWin is named after it."""
    folder = os.path.join(desktop.env["XDG_RUNTIME_DIR"], "tavrin")
    names = [name[:-3] for name in os.listdir(folder) if name.startswith(SCRIPT) and name.endswith(".js")]
    return names[0] if len(names) == 1 else None


if __name__ == "__main__":
    unittest.main()
