"""The HUD on the compositor's own overlay in KDE Plasma and sway (wlr-layer-shell) and in GNOME Shell
(Tavrin's extension), on the session TAVRIN_TEST_SESSION names: drawn at the output's scale (1, 1.5, 2),
so that the compositor's picture of it matches Tavrin's own render at that scale nearly pixel for pixel
where an enlarged scale-1 render does not; placed as the position preference says; never taking the
focus, letting clicks through to the window underneath and staying above a fullscreen window. With the
HUD there, Tavrin's own windows are native Wayland windows (not in GNOME, where they stay on Xwayland)
and its tray icon a StatusNotifierItem."""

import json
import math
import os
import shutil
import subprocess
import sys
import unittest

from sessions import session_class
from tavrin_app import ENGLISH, Tavrin, TavrinTestCase

SESSION = os.environ.get("TAVRIN_TEST_SESSION", "kwin")
HUD_RENDER = os.environ.get("TAVRIN_HUD_RENDER", "tavrin_hud_render")
WAYLAND_WINDOW = os.environ.get("TAVRIN_WAYLAND_WINDOW", "tavrin_wayland_window")
TRAY_WATCHER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness",
                            "status_notifier_watcher.py")
# Root-mean-square difference (0 to 1) between the compositor's picture of the HUD and Tavrin's render
# at the output's scale laid over the same background: at most this much.
SHARP = 0.02
# How far (pixels) the compositor may put the HUD from where its anchors and margin say.
PLACE_SLACK = 2


def pixels(path, channels):
    """(width, height, bytes) of the image at `path`, 8 bits per channel: "rgb" or "rgba"."""
    width, height = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True,
                                   check=True).stdout.split()
    data = subprocess.run(["convert", path, "-depth", "8", f"{channels}:-"], capture_output=True,
                          check=True).stdout
    return int(width), int(height), data


def difference(shown, before, render, x, y, step=1):
    """The RMSE (0 to 1) between the screenshot `shown` and `render` laid over the screenshot `before`,
    with the render's top-left corner at (x, y); every `step`th row and column."""
    shown_width, shown_height, shown_data = shown
    _, _, before_data = before
    width, height, render_data = render
    if x < 0 or y < 0 or x + width > shown_width or y + height > shown_height:
        return math.inf
    total, count = 0.0, 0
    for row in range(0, height, step):
        for column in range(0, width, step):
            screen = ((y + row) * shown_width + x + column) * 3
            drawn = (row * width + column) * 4
            alpha = render_data[drawn + 3] / 255
            for channel in range(3):
                expected = render_data[drawn + channel] * alpha + before_data[screen + channel] * (1 - alpha)
                total += (shown_data[screen + channel] - expected) ** 2
                count += 1
    return math.sqrt(total / count) / 255


def best_match(shown, before, render, near):
    """Where around `near` (pixels) the render matches the screenshot best: (RMSE, (x, y))."""
    candidates = [(near[0] + dx, near[1] + dy) for dx in range(-PLACE_SLACK, PLACE_SLACK + 1)
                  for dy in range(-PLACE_SLACK, PLACE_SLACK + 1)]
    rough = min(candidates, key=lambda place: difference(shown, before, render, *place, step=3))
    return difference(shown, before, render, *rough), rough


def window_lines(path, word):
    """The words after `word` on each line of a test window's output that starts with it."""
    with open(path, encoding="utf-8") as file:
        return [line.split()[1:] for line in file if line.split()[:1] == [word]]


class OverlayTestCase(TavrinTestCase):
    """Tavrin in English on a new session of TAVRIN_TEST_SESSION's kind at `scale`, its sources ready."""

    scale = 1
    # Long enough for the screenshots and comparisons of one HUD.
    preferences = {"hudDuration": 30}

    def setUp(self):
        self.desktop = session_class(SESSION)(scale=self.scale)
        self.desktop.start()
        self.addCleanup(self.desktop.close)
        self.desktop.prepare_sources()
        self.ready_timeout = max(self.ready_timeout, getattr(self.desktop, "ready_timeout", 0))

    def open_window(self, application):
        """A native Qt window of `application`, in front; its clicks are written to a file whose path
        is returned."""
        clicks = os.path.join(self.desktop.home, f"{application}.clicks")
        with open(clicks, "wb") as out:
            self.desktop.spawn(WAYLAND_WINDOW, application, env={"QT_QPA_PLATFORM": "wayland"}, stdout=out,
                               stderr=subprocess.DEVNULL)
        self.desktop.wait_for(lambda: self.desktop.focused() == application, 20,
                              message=f"no window of {application} came to the front")
        window_scale = self.desktop.wait_for(lambda: window_lines(clicks, "scale"), 10,
                                             message=f"the window of {application} told no scale")[-1]
        # Qt draws an open window at the output's scale, or the next integer one before Qt 6.5; anything
        # else means the compositor did not take the scale the session started it with.
        self.assertIn(float(window_scale[0]), (self.scale, math.ceil(self.scale)),
                      f"{SESSION} runs its output at scale {window_scale[0]}, "
                      f"not the {self.scale:g} it was started with")
        return clicks

    def require_screenshots_at_scale(self):
        """Skips a test that compares the compositor's screenshots with Tavrin's render where the
        session cannot take them."""
        if self.desktop.screenshot(os.path.join(self.desktop.home, "probe.png")) is None:
            self.skipTest(f"{SESSION} takes no screenshots on this machine")

    def drawn_scale(self):
        """The scale the HUD's buffer should have: the output's, or the next integer one where the
        compositor tells no fractional scale."""
        if self.scale == int(self.scale) or self.desktop.offers_fractional_scale:
            return self.scale
        return math.ceil(self.scale)

    def show_source(self, tavrin, index):
        """Switches to source `index` from outside and waits for the HUD's frame at the drawn scale;
        returns the HUD's place (x, y, width, height), logical coordinates."""
        mark = len(tavrin.log())
        self.desktop.switch_source(index)
        tavrin.wait_for_log(rf"Overlay on \S+ showing \d+x\d+ at scale {self.drawn_scale():g},", start=mark)
        return tavrin.hud()

    def picture(self, name):
        return self.desktop.screenshot(os.path.join(self.desktop.home, name))

    def keep_picture(self, name, kept_name):
        """Keeps the picture `name` in TAVRIN_SCREENSHOT_DIR as `kept_name`, when that is set."""
        if os.environ.get("TAVRIN_SCREENSHOT_DIR"):
            shutil.copy(os.path.join(self.desktop.home, name),
                        os.path.join(os.environ["TAVRIN_SCREENSHOT_DIR"], kept_name))

    def render(self, name, scale, size=None):
        """Tavrin's own drawing of the HUD of input method `name` at `scale`, as a PNG path; resized to
        `size` (pixels) when given."""
        path = os.path.join(self.desktop.home, f"render-{scale:g}.png")
        self.desktop.run("env", f"LANG={ENGLISH}", f"LC_ALL={ENGLISH}", HUD_RENDER, str(scale), path, "ime", name)
        if size:
            subprocess.run(["convert", path, "-resize", f"{size[0]}x{size[1]}!", path], check=True)
        return path

    def wait_until_shown(self, before, place):
        """A screenshot once the compositor shows something new at the centre of `place`."""
        x, y, width, height = place
        centre = (round((x + width / 2) * self.scale), round((y + height / 2) * self.scale))
        _, _, before_data = before_pixels = pixels(before, "rgb")

        def shown():
            after = pixels(self.picture("after.png"), "rgb")
            spot = (centre[1] * after[0] + centre[0]) * 3
            return after if after[2][spot:spot + 3] != before_data[spot:spot + 3] else None
        return self.desktop.wait_for(shown, 5, interval=0.2, message="the compositor does not show the HUD"), \
            before_pixels

    def assert_matches_render(self, tavrin, index, before):
        """The HUD of source `index` on screen is Tavrin's render at the drawn scale, at its place;
        returns (sharp RMSE, enlarged scale-1 RMSE)."""
        place = self.show_source(tavrin, index)
        shown, before = self.wait_until_shown(before, place)
        name = self.desktop.sources[index][0]
        sharp = pixels(self.render(name, self.drawn_scale()), "rgba")
        near = (round(place[0] * self.scale), round(place[1] * self.scale))
        if self.drawn_scale() != self.scale:
            # The compositor scales the next integer scale's buffer down: compare with that, resized.
            size = (round(place[2] * self.scale), round(place[3] * self.scale))
            sharp = pixels(self.render(name, self.drawn_scale(), size), "rgba")
        error, found = best_match(shown, before, sharp, near)
        enlarged = pixels(self.render(name, 1, (sharp[0], sharp[1])), "rgba")
        enlarged_error = difference(shown, before, enlarged, *found)
        print(f"\n{SESSION} at scale {self.scale:g} (drawn at {self.drawn_scale():g}): RMSE against Tavrin's "
              f"render {error:.4f}, against the scale-1 render enlarged {enlarged_error:.4f}", file=sys.stderr)
        self.keep_picture("after.png", f"{SESSION}-overlay-{self.scale:g}.png")
        if self.drawn_scale() == self.scale:
            self.assertLess(error, SHARP, f"the HUD on screen is not Tavrin's drawing at scale {self.scale:g}")
        else:
            # Scaled down by the compositor's own filter, so not pixel for pixel; still nearer Tavrin's
            # drawing at the next integer scale than an enlarged scale-1 one.
            self.assertLess(error, enlarged_error)
        self.assertLessEqual(max(abs(found[0] - near[0]), abs(found[1] - near[1])), PLACE_SLACK)
        return error, enlarged_error


class ScaleTests:
    def test_the_hud_is_drawn_at_the_output_scale(self):
        self.open_window("Foo")
        self.require_screenshots_at_scale()
        tavrin = self.start_tavrin(language=ENGLISH, preferences=self.preferences)
        before = self.picture("before.png")
        error, enlarged_error = self.assert_matches_render(tavrin, 1, before)
        if self.scale > 1 and self.drawn_scale() == self.scale:
            # An enlarged scale-1 HUD, as Xwayland's would be, is told apart clearly.
            self.assertGreater(enlarged_error, 2 * error)

    def test_the_settings_window_is_a_native_wayland_window_and_a_second_start_reopens_it(self):
        if self.desktop.windows_on_xwayland:
            self.skipTest(self.desktop.windows_on_xwayland)
        self.open_window("Foo")
        tavrin = self.start_tavrin(language=ENGLISH, preferences=self.preferences)
        self.assertEqual(tavrin.windows(), [])  # nothing of Tavrin's on Xwayland
        # The window at the output's scale, to look at, where the session takes screenshots.
        before = os.environ.get("TAVRIN_SCREENSHOT_DIR") and self.picture("before.png")
        second = Tavrin(self.desktop, language=ENGLISH, arguments=["--settings"])
        self.assertEqual(second.process.wait(timeout=15), 0)
        self.desktop.wait_for(lambda: self.desktop.focused() == "app.tavrin.Tavrin", 10,
                              message="the settings window did not come to the front")
        self.assertEqual(tavrin.windows(), [])
        if before:
            # A tiling compositor lays the windows out a moment after the focus moved.
            def shown():
                return self.desktop.run("compare", "-metric", "AE", before, self.picture("settings.png"), "null:",
                                        check=False).returncode == 1
            self.desktop.wait_for(shown, 5, interval=0.2, message="the screen did not change for the settings window")
            self.keep_picture("settings.png", f"{SESSION}-settings-{self.scale:g}.png")


class AtScale1(ScaleTests, OverlayTestCase):
    scale = 1


class AtScale1_5(ScaleTests, OverlayTestCase):
    scale = 1.5


class AtScale2(ScaleTests, OverlayTestCase):
    scale = 2


class OverlayBehaviourTest(OverlayTestCase):
    def show_over_fullscreen_window(self):
        """Tavrin's HUD over the fullscreen window "Clicks", which has the focus; returns Tavrin and
        the file of the window's clicks."""
        clicks = self.open_window("Clicks")
        self.require_screenshots_at_scale()
        self.desktop.fullscreen("Clicks")
        tavrin = self.start_tavrin(language=ENGLISH, preferences=self.preferences)
        self.assert_matches_render(tavrin, 1, self.picture("before.png"))
        return tavrin, clicks

    def test_the_hud_takes_no_focus_and_stays_above_a_fullscreen_window(self):
        tavrin, _ = self.show_over_fullscreen_window()
        self.assertEqual(self.desktop.focused(), "Clicks")
        # No HUD window of Tavrin's on Xwayland: the overlay is the HUD.
        self.assertIsNone(tavrin.hud_window())

    def test_clicks_on_the_hud_reach_the_window_underneath(self):
        if self.desktop.cannot_click:
            self.skipTest(self.desktop.cannot_click)
        tavrin, clicks = self.show_over_fullscreen_window()
        x, y, width, height = tavrin.hud()

        def clicked():
            # A compositor's first pointer may come too late for the window's first click: click again.
            self.desktop.click(x + width // 2, y + height // 2)
            presses = window_lines(clicks, "pressed")
            return presses[0] if presses else None
        pressed = self.desktop.wait_for(clicked, 5, interval=0.5,
                                        message="the click on the HUD did not reach the window underneath")
        # The fullscreen window's coordinates are the screen's.
        self.assertLessEqual(abs(int(pressed[0]) - (x + width // 2)), 1)
        self.assertLessEqual(abs(int(pressed[1]) - (y + height // 2)), 1)

    def test_the_tray_icon_is_a_status_notifier_item(self):
        items = os.path.join(self.desktop.home, "tray.items")
        with open(items, "wb") as out:
            # The system's Python, for its GObject bindings.
            self.desktop.spawn("/usr/bin/python3", TRAY_WATCHER, stdout=out, stderr=subprocess.STDOUT)
        self.desktop.wait_for(lambda: self.desktop.has_owner("org.kde.StatusNotifierWatcher"), 10,
                              message="the stand-in tray did not start")
        self.open_window("Foo")
        self.start_tavrin(language=ENGLISH, preferences=self.preferences)

        def registered():
            with open(items, encoding="utf-8") as file:
                return [json.loads(line) for line in file if line.startswith("{")]
        (item,) = self.desktop.wait_for(registered, 10, message="Tavrin registered no tray item")
        self.assertEqual((item["Id"], item["Status"]), ("Tavrin", "Active"))
        self.assertTrue(item["Menu"], item)

    def test_each_position_puts_the_hud_where_its_anchors_say(self):
        self.open_window("Foo")
        self.require_screenshots_at_scale()
        for position, anchors in (("topLeft", "top+left"), ("center", "none"), ("bottomRight", "bottom+right")):
            with self.subTest(position=position):
                tavrin = self.start_tavrin(language=ENGLISH, preferences={**self.preferences, "hudPosition": position})
                before = self.picture("before.png")
                # Matched at the place the anchors give (overlay_place), within PLACE_SLACK pixels.
                self.assert_matches_render(tavrin, 1, before)
                self.assertEqual(tavrin.overlay()["anchors"], anchors)
                tavrin.stop()
                self.desktop.switch_source(0)
                self.desktop.wait_for_source(0)


if __name__ == "__main__":
    unittest.main()
