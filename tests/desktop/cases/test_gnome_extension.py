"""Tavrin's GNOME Shell extension in a headless Shell, asked and watched over D-Bus from outside."""

import unittest

from desktop import wait_for
from gnome_session import BAR_ENTRY, SOURCES_WITH_PINYIN, XK_CAPS_LOCK, GnomeSession

SOURCES = ("([('xkb', 'us', 'English (US)'), ('xkb', 'de', 'German'), ('xkb', 'ru', 'Russian'), "
           "('ibus', 'libpinyin', 'Chinese (Intelligent Pinyin)')],)")


class GnomeExtensionTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.session = GnomeSession(input_sources=SOURCES_WITH_PINYIN, desktop_entries={"bar-terminal": BAR_ENTRY})
        cls.session.start()
        cls.foo = cls.session.open_app("Foo")
        cls.bar = cls.session.open_app("Bar")
        # Stands in for Tavrin: the extension follows the Shell only while app.tavrin.Tavrin is owned.
        cls.tavrin = cls.session.bus_tool()
        cls.tavrin.command("listen")
        cls.tavrin.command("own")
        cls.tavrin.wait_for_signal("Ready")

    @classmethod
    def tearDownClass(cls):
        cls.tavrin.close()
        cls.session.close()

    def setUp(self):
        self.tavrin.clear()

    def test_focus_names_the_application_pid_and_monitor(self):
        for app, expected in (("Foo", f"('', 'Foo', {self.foo.pid}, 0)"),
                              ("Bar", f"('bar-terminal', 'Bar', {self.bar.pid}, 0)")):
            with self.subTest(app=app):
                self.session.activate(app)
                sender = self.tavrin.wait_for_signal("FocusChanged", expected)
                self.assertEqual(sender, self.session.shell_owner())
                getter = self.session.tavrin_shell("GetFocus").replace("uint32 ", "")
                self.assertEqual(getter, expected)

    def test_first_window_of_an_application_is_its_launch(self):
        baz = self.session.open_app("Baz")
        self.tavrin.wait_for_signal("ApplicationLaunched", f"('', 'Baz', {baz.pid})")
        # Told before the focus the new window gets, as on every desktop.
        self.tavrin.wait_for_signal("FocusChanged", f"('', 'Baz', {baz.pid}, 0)")
        names = [name for _, name, _ in self.tavrin.collect() if name in ("ApplicationLaunched", "FocusChanged")]
        self.assertEqual(names[:2], ["ApplicationLaunched", "FocusChanged"])
        # Another window of a running application is no launch; Qux's launch comes after it.
        second_foo = self.session.open_app("Foo")
        self.addCleanup(self.session.stop, second_foo)
        qux = self.session.open_app("Qux")
        self.tavrin.wait_for_signal("ApplicationLaunched", f"('', 'Qux', {qux.pid})")
        launches = [args for _, name, args in self.tavrin.collect() if name == "ApplicationLaunched"]
        self.assertEqual(launches, [f"('', 'Baz', {baz.pid})", f"('', 'Qux', {qux.pid})"])

    def test_input_sources_are_listed_and_activated_by_index(self):
        self.assertEqual(self.session.tavrin_shell("GetInputSources"), SOURCES)
        for index in (2, 3, 0):
            with self.subTest(index=index):
                self.session.tavrin_shell("ActivateInputSource", str(index))
                self.tavrin.wait_for_signal("CurrentInputSourceChanged", f"({index},)")
                self.assertEqual(self.session.tavrin_shell("GetCurrentInputSource"), f"({index},)")

    def test_activating_a_source_that_is_not_there_is_refused(self):
        self.session.tavrin_shell("ActivateInputSource", "1")
        self.tavrin.wait_for_signal("CurrentInputSourceChanged", "(1,)")
        self.tavrin.clear()
        result = self.session.run("gdbus", "call", "--session", "--dest", "org.gnome.Shell", "--object-path",
                                  "/app/tavrin/Tavrin/Shell", "--method",
                                  "app.tavrin.Tavrin.Shell1.ActivateInputSource", "4", check=False)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("app.tavrin.Tavrin.Shell1.Error.NoSuchInputSource", result.stderr)
        self.assertEqual(self.session.tavrin_shell("GetCurrentInputSource"), "(1,)")
        self.assertEqual([s for s in self.tavrin.collect() if s[1] == "CurrentInputSourceChanged"], [])

    def test_caps_lock_is_told_on_each_change(self):
        for on in ("true", "false"):
            with self.subTest(on=on):
                self.assertEqual(self.tavrin.command(f"key {XK_CAPS_LOCK}"), "ok")
                self.tavrin.wait_for_signal("CapsLockChanged", f"({on},)")
                self.assertEqual(self.session.tavrin_shell("GetCapsLock"), f"({on},)")

    def test_nothing_is_sent_while_tavrin_is_not_on_the_bus(self):
        self.session.activate("Foo")
        self.tavrin.wait_for_signal("FocusChanged")
        self.assertEqual(self.tavrin.command("disown"), "disowned")
        self.tavrin.clear()
        self.session.activate("Bar")
        self.session.tavrin_shell("ActivateInputSource", "2")
        self.assertEqual(self.tavrin.command(f"key {XK_CAPS_LOCK}"), "ok")
        self.assertEqual(self.tavrin.command(f"key {XK_CAPS_LOCK}"), "ok")
        # The getters still answer.
        self.assertIn("'Bar'", self.session.tavrin_shell("GetFocus"))
        self.assertEqual(self.tavrin.command("own"), "owned")
        self.tavrin.wait_for_signal("Ready")
        self.assertEqual([name for _, name, _ in self.tavrin.collect()], ["Ready"])

    def test_only_tavrin_may_show_the_hud_and_only_a_bounded_image(self):
        for method, args in (("ShowHud", ("[]", "0", "0", "0", "0", "8", "24", "1.0")), ("HideHud", ())):
            with self.subTest(caller="another connection", method=method):
                result = self.session.run("gdbus", "call", "--session", "--dest", "org.gnome.Shell",
                                          "--object-path", "/app/tavrin/Tavrin/Shell", "--method",
                                          f"app.tavrin.Tavrin.Shell1.{method}", *args, check=False)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn("app.tavrin.Tavrin.Shell1.Error.NotTavrin", result.stderr)
        # (width, height, stride, bytes) from Tavrin's connection, and the answer.
        cases = (((10, 10, 40, 400), "shown (0, 1.0)"),
                 ((10, 10, 40, 399), "Error.BadImage"),
                 ((5000, 1, 20000, 20000), "Error.BadImage"),
                 ((10, 10, 20, 200), "Error.BadImage"),
                 ((0, 10, 0, 0), "Error.BadImage"))
        for image, answer in cases:
            with self.subTest(caller="Tavrin", image=image):
                self.assertIn(answer, self.tavrin.command("hud " + " ".join(map(str, image))))

    def test_disable_says_so_and_removes_the_interface_until_enabled_again(self):
        self.session.set_extension_enabled(False)
        self.tavrin.wait_for_signal("Disabled")
        self.assertIsNone(self.session.tavrin_shell("GetFocus", check=False))
        self.session.activate("Foo")
        self.session.set_extension_enabled(True)
        self.tavrin.wait_for_signal("Ready")
        wait_for(lambda: "'Foo'" in (self.session.tavrin_shell("GetFocus", check=False) or ""),
                 message="the extension did not answer again after it was enabled")
        self.tavrin.clear()
        self.session.activate("Bar")
        self.tavrin.wait_for_signal("FocusChanged", f"('bar-terminal', 'Bar', {self.bar.pid}, 0)")


if __name__ == "__main__":
    unittest.main()
