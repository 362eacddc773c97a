"""The real Tavrin on a VirtualDesktop: its files, its process, its HUD and what it writes."""

import gettext
import json
import os
import re
import shutil
import time
import unittest

from hud_size import hud_width

HUD_TITLE = "Tavrin HUD"
# Tavrin's log of the HUD on a compositor's overlay (layer-shell): each frame it shows, and its end.
OVERLAY_LINE = re.compile(r"tavrin\.hud: Overlay (?:on (?P<output>\S+) showing (?P<width>\d+)x(?P<height>\d+) at "
                          r"scale (?P<scale>[\d.]+), anchors (?P<anchors>\S+), margin (?P<margin>\d+)"
                          r"|hidden|closed by the compositor)")


def overlay_place(area, width, height, anchors, margin):
    """Where a compositor puts a layer surface of width x height anchored to `anchors` ("bottom",
    "top+left", "none") at `margin` in `area`: (x, y), logical coordinates."""
    area_x, area_y, area_width, area_height = area
    edges = set(anchors.split("+"))

    def along(start, length, size, low, high):
        if low in edges:
            return start + margin
        if high in edges:
            return start + length - size - margin
        return start + (length - size) // 2
    return (along(area_x, area_width, width, "left", "right"), along(area_y, area_height, height, "top", "bottom"))


def data_folder(desktop):
    return os.path.join(desktop.env["XDG_DATA_HOME"], "Tavrin")


def write_settings(desktop, **fields):
    """Writes settings.json before Tavrin starts; absent fields take their defaults."""
    os.makedirs(data_folder(desktop), exist_ok=True)
    with open(os.path.join(data_folder(desktop), "settings.json"), "w", encoding="utf-8") as file:
        json.dump(fields, file, ensure_ascii=False)


def write_preferences(desktop, **values):
    """Writes Tavrin's preferences (the QSettings INI file) before Tavrin starts."""
    folder = os.path.join(desktop.env["XDG_CONFIG_HOME"], "Tavrin")
    os.makedirs(folder, exist_ok=True)
    lines = ["[General]"]
    for key, value in values.items():
        lines.append(f"{key}={str(value).lower() if isinstance(value, bool) else value}")
    with open(os.path.join(folder, "Tavrin.conf"), "w", encoding="utf-8") as file:
        file.write("\n".join(lines) + "\n")


def read_tracker(desktop):
    """appIMTracker.json as a dict, or None while it does not exist."""
    path = os.path.join(data_folder(desktop), "appIMTracker.json")
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8") as file:
        return json.load(file)


def wait_for_tracker(desktop, expected, key=None, timeout=3.0):
    """Waits until appIMTracker.json, or its entry `key`, reads `expected`. Tavrin writes the file on a
    thread of its own just after it logs a record, so a read at that moment may still see the one
    before."""
    def current():
        tracker = read_tracker(desktop) or {}
        return tracker if key is None else tracker.get(key)
    where = "appIMTracker.json" + ("" if key is None else f"[{key!r}]")
    desktop.wait_for(lambda: current() == expected, timeout,
                     message=lambda: f"{where} is {current()!r}, not {expected!r}")


def rule(bundle_id, launch="current", activation="current", app_name=None):
    return {"bundleId": bundle_id, "appName": app_name or bundle_id, "appPath": "",
            "launchInputMethod": launch, "activationInputMethod": activation}


# The locales Tavrin is started in; the tests compare its Chinese texts unless they ask for English.
CHINESE = "zh_CN.UTF-8"
ENGLISH = "en_US.UTF-8"


def shown_layout_name(name, language=CHINESE):
    """The English layout name `name` (X11's, a compositor's) as Tavrin shows it in `language`:
    through xkb-data's translations, "German" is 德语 in Chinese."""
    catalog = gettext.translation("xkeyboard-config", "/usr/share/locale", languages=[language.split(".")[0]],
                                  fallback=True)
    return catalog.gettext(name)


def layout_hud_width(name, language=CHINESE):
    """The HUD's width for the layout `name` as Tavrin shows it in `language`."""
    return hud_width(shown_layout_name(name, language))


class Tavrin:
    """Tavrin started on `desktop`; standard output and error go to files in the temporary home.

    It runs in the locale `language`, Chinese by default. With `first_run=False` (the default) the
    first-run settings window, and the status pane shown where a
    shell extension is missing, are marked as already shown, so nothing of Tavrin's comes to the front
    unless a test asks for it.
    """

    def __init__(self, desktop, first_run=False, preferences=None, arguments=(), language=CHINESE, env=None):
        self.desktop = desktop
        values = dict(preferences or {})
        if not first_run:
            values.setdefault("hasPresentedInitialSettings", True)
            values.setdefault("hasPresentedShellExtensionHelp", True)
        if values:
            write_preferences(desktop, **values)
        self.stopped = False
        self._stdout_path = os.path.join(desktop.home, "tavrin.stdout")
        self._stderr_path = os.path.join(desktop.home, "tavrin.stderr")
        # A Tavrin started again in the same session writes after the one before: its output and log
        # begin where that one's ended, so a line of the earlier run never counts for this one.
        self._stdout_start = os.path.getsize(self._stdout_path) if os.path.exists(self._stdout_path) else 0
        self._stderr_start = os.path.getsize(self._stderr_path) if os.path.exists(self._stderr_path) else 0
        with open(self._stdout_path, "ab") as out, open(self._stderr_path, "ab") as err:
            self.process = desktop.spawn(desktop.tavrin_binary, *arguments, stdout=out, stderr=err,
                                         env={"LANG": language, "LC_ALL": language, **(env or {})})

    def stop(self):
        """Ends Tavrin as a session end does (SIGTERM); returns its exit status."""
        if not self.stopped:
            self.desktop.stop(self.process)
            self.stopped = True
        return self.process.returncode

    def output(self):
        with open(self._stdout_path, "rb") as file:
            file.seek(self._stdout_start)
            return file.read().decode("utf-8", errors="replace")

    def log(self):
        with open(self._stderr_path, "rb") as file:
            file.seek(self._stderr_start)
            return file.read().decode("utf-8", errors="replace")

    def wait_for_log(self, pattern, timeout=5.0, start=0):
        """Waits for a line of the log matching `pattern` (a regex) after offset `start`; returns it."""
        def match():
            self.assert_running()
            found = re.search(pattern, self.log()[start:])
            return found.group(0) if found else None
        return self.desktop.wait_for(match, timeout, message=lambda: f"no log line like {pattern!r}; "
                                     f"log:\n{self.log()[start:][-3000:]}")

    def assert_running(self):
        if self.stopped:
            return
        code = self.process.poll()
        if code is not None:
            raise AssertionError(f"Tavrin exited with {code}; log:\n{self.log()[-3000:]}")

    def wait_until_ready(self, timeout=15.0):
        """Waits until Tavrin has captured the frontmost application's input method (so some
        application must be in front), then past the half second in which it shows no input-method
        HUD."""
        self.wait_for_log(r"(Captured initial|Initial capture for) ", timeout)
        # Tavrin arms its input-method HUD half a second after start-up and nothing outside shows
        # when; this is the one fixed wait.
        time.sleep(0.8)

    def tray_icon(self):
        """The tray icon's window embedded in the tray host, or None."""
        for window in self.desktop.windows(visible_only=True, pid=self.process.pid):
            name = self.desktop.run("xdotool", "getwindowname", str(window), check=False).stdout
            if name.strip() != HUD_TITLE:
                x, y, width, height, mapped = self.desktop.window_geometry(window)
                if mapped and y < 24 and height <= 24:
                    return window
        return None

    def windows(self):
        """Tavrin's windows on screen (the tray icon, the HUD while shown, menus, its own windows)."""
        return self.desktop.windows(pid=self.process.pid, visible_only=True)

    def hud_window(self):
        ids = self.desktop.windows(name=HUD_TITLE, visible_only=False, pid=self.process.pid)
        return ids[0] if ids else None

    def overlay(self):
        """The last frame of the HUD on the compositor's overlay as a match of OVERLAY_LINE (output,
        width, height, scale, anchors, margin) while it is shown; None when it is hidden or Tavrin
        never used an overlay."""
        lines = list(OVERLAY_LINE.finditer(self.log()))
        return lines[-1] if lines and lines[-1].group("output") else None

    def hud(self):
        """(x, y, width, height) of the HUD while it is on screen, else None: the HUD's X window, or
        on a compositor's overlay the place the compositor gives a surface of its size and anchors."""
        if OVERLAY_LINE.search(self.log()):
            shown = self.overlay()
            if shown is None:
                return None
            width, height = int(shown["width"]), int(shown["height"])
            x, y = overlay_place(self.desktop.available_area(), width, height, shown["anchors"],
                                 int(shown["margin"]))
            return (x, y, width, height)
        window = self.hud_window()
        if window is None:
            return None
        x, y, width, height, mapped = self.desktop.window_geometry(window)
        return (x, y, width, height) if mapped else None

    def wait_for_hud(self, width=None, timeout=3.0):
        """Waits for the HUD on screen (with `width`, when given) and returns its geometry."""
        def shown():
            self.assert_running()
            geometry = self.hud()
            return geometry if geometry and (width is None or abs(geometry[2] - width) <= 1) else None
        return self.desktop.wait_for(shown, timeout, message=f"no HUD of width {width} appeared")

    def wait_for_hud_hidden(self, timeout=5.0):
        self.desktop.wait_for(lambda: self.hud() is None, timeout, message="the HUD did not hide")


class TavrinTestCase(unittest.TestCase):
    """A test that runs Tavrin on `self.desktop` (made by the subclass's setUp)."""

    # How long Tavrin may take from start to its first capture.
    ready_timeout = 15.0

    def start_tavrin(self, **options):
        tavrin = Tavrin(self.desktop, **options)
        self.addCleanup(self.report_failures, tavrin)
        tavrin.wait_until_ready(self.ready_timeout)
        return tavrin

    def report_failures(self, tavrin):
        # Whatever a test did, Tavrin must not have printed a failure line or died, and it ends
        # cleanly when the session ends.
        self.assertNotIn("Failed", tavrin.output())
        tavrin.assert_running()
        self.assertEqual(tavrin.stop(), 0, tavrin.log()[-3000:])

    def assert_drawn(self, geometry, before, name, tavrin=None):
        """Waits until the compositor draws the window at `geometry` (it may fade in): the centre of its
        place on screen differs from the screenshot `before` it. A screenshot of a busy Shell takes
        more than a second. Where the session takes no screenshots (`before` is None), `tavrin`'s HUD
        window must at least not be blank. The picture is kept in TAVRIN_SCREENSHOT_DIR when that is
        set; returns its path."""
        x, y, width, height = geometry
        path = os.path.join(self.desktop.home, name)
        if before is None and tavrin.hud_window() is None:
            return None  # on an overlay that nothing outside can read here: Tavrin's log line stands
        if before is None:
            self.desktop.run("import", "-display", self.desktop.display, "-window", str(tavrin.hud_window()), path)
            spread = self.desktop.run("convert", path, "-format", "%[fx:standard_deviation]", "info:").stdout
            self.assertGreater(float(spread), 0.01, f"the HUD's window is blank: {path}")
            if os.environ.get("TAVRIN_SCREENSHOT_DIR"):
                shutil.copy(path, os.environ["TAVRIN_SCREENSHOT_DIR"])
            return path

        def centre(image):
            return self.desktop.run("convert", image, "-crop", f"1x1+{x + width // 2}+{y + height // 2}",
                                    "-format", "%[pixel:p{0,0}]", "info:").stdout

        def drawn():
            self.desktop.screenshot(path)
            return centre(path) != centre(before)
        self.desktop.wait_for(drawn, timeout=4, interval=0.1, message="the compositor does not show the HUD")
        if os.environ.get("TAVRIN_SCREENSHOT_DIR"):
            shutil.copy(path, os.environ["TAVRIN_SCREENSHOT_DIR"])
        return path
