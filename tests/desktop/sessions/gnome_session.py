"""A private, throw-away GNOME Shell session (Wayland, headless) for driving Tavrin from outside.

    with GnomeSession() as session:
        session.open_app("Foo")
        session.activate("Foo")

Like every session.Session, everything runs under a temporary HOME with its own D-Bus
session, and stops on exit. The Shell runs headless on one virtual monitor of 1920x1080 logical pixels
at `scale` (3840x2160 pixels at 2; a fractional scale turns on mutter's scale-monitor-framebuffer) with
its own Xwayland (DISPLAY in `env`, where Tavrin's X windows are); its input sources are set before it starts,
and Tavrin's extension (from TAVRIN_GNOME_EXTENSION, the build's installed form) and the tests' helper
extension (activating windows, screenshots) are installed and enabled.
"""

import glob
import json
import os
import queue
import re
import shutil
import subprocess
import threading
import time

from session import DesktopError, Session, wait_for

TAVRIN_UUID = "tavrin@tavrin.app"
HELPER_UUID = "gnome-test-helper@tavrin.app"
HELPER_BODY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "gnome-test-helper", "TestHelper.js")
# The test helper's two module forms around its body: imports (GNOME Shell 43-44), ES modules (45 on).
HELPER_LEGACY = ("const {Clutter, Gio, GLib, Meta, Shell, St} = imports.gi;\nconst Main = imports.ui.main;\n", "{body}\n"
                 "let helper = null;\n\nfunction init() {{}}\n\n"
                 "function enable() {{\n    helper = new TestHelperExport();\n}}\n\n"
                 "function disable() {{\n    helper.unexport();\n    helper = null;\n}}\n")
HELPER_ESM = ("import Clutter from 'gi://Clutter';\nimport Gio from 'gi://Gio';\nimport GLib from 'gi://GLib';\n"
              "import Meta from 'gi://Meta';\nimport Shell from 'gi://Shell';\nimport St from 'gi://St';\n"
              "import * as Main from 'resource:///org/gnome/shell/ui/main.js';\n"
              "import {Extension} from 'resource:///org/gnome/shell/extensions/extension.js';\n",
              "{body}\nexport default class TestHelperExtension extends Extension {{\n"
              "    enable() {{\n        this._helper = new TestHelperExport();\n    }}\n\n"
              "    disable() {{\n        this._helper.unexport();\n        this._helper = null;\n    }}\n}}\n")
BUS_TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "gnome_bus_tool.js")

SHELL_PATH = "/app/tavrin/Tavrin/Shell"
SHELL_INTERFACE = "app.tavrin.Tavrin.Shell1"
DEFAULT_SOURCES = "[('xkb', 'us'), ('xkb', 'de'), ('xkb', 'ru')]"
# IBus's Intelligent Pinyin works in the headless Shell (the Shell starts its own ibus-daemon).
SOURCES_WITH_PINYIN = "[('xkb', 'us'), ('xkb', 'de'), ('xkb', 'ru'), ('ibus', 'libpinyin')]"
# A desktop entry for foot windows with the app id Bar, so the Shell names their application.
BAR_ENTRY = ("[Desktop Entry]\nType=Application\nName=Bar Terminal\nExec=false\nStartupWMClass=Bar\n")
XK_CAPS_LOCK = 0xffe5
MONITOR_WIDTH, MONITOR_HEIGHT = 1920, 1080


class GnomeSession(Session):
    name = "gnome"
    package = "gnome-shell"
    programs = ("gnome-shell", "Xwayland", "foot", "gjs")
    announcement = r"Session: GNOME"

    # Tavrin's extension draws the HUD's image at the monitor's own scale, fractional ones too.
    offers_fractional_scale = True
    # The tests keep Tavrin's windows on Xwayland here (qt_platform); test_gnome_native_windows.py has
    # Tavrin choose, and so native windows from Qt 6.8 on.
    windows_on_xwayland = ("the Shell shows Tavrin's HUD through its extension; these tests keep Tavrin's "
                           "own windows on Xwayland")

    def __init__(self, input_sources=DEFAULT_SOURCES, enable_tavrin_extension=True, desktop_entries=None,
                 install_tavrin_extension=True, scale=1, qt_platform="xcb"):
        """`desktop_entries`: {entry id: text} written to the applications folder before the Shell
        starts, so that its window tracker knows them. Without `install_tavrin_extension` the Shell has
        no Tavrin extension at all. `qt_platform` is Tavrin's QT_QPA_PLATFORM: its windows on Xwayland,
        where the tests find them with xdotool; None leaves Tavrin its own choice."""
        super().__init__()
        # Read here, not at import: every session's start imports this module (session.py), maybe
        # before a bench script has named the extension of its build.
        self.tavrin_extension = os.environ.get("TAVRIN_GNOME_EXTENSION", "")
        self.scale = scale
        self.input_sources = input_sources
        self.install_tavrin_extension = install_tavrin_extension
        self.enable_tavrin_extension = enable_tavrin_extension and install_tavrin_extension
        self.desktop_entries = desktop_entries or {}
        self.qt_platform = qt_platform
        self.wayland_display = None
        self.shell = None
        self._shell_log_path = None
        self._keyboard = None

    def _session_environment(self):
        return {"XDG_SESSION_TYPE": "wayland", "XDG_CURRENT_DESKTOP": "GNOME"}

    def _start_session(self):
        if not self.tavrin_extension or not os.path.isdir(self.tavrin_extension):
            raise DesktopError("TAVRIN_GNOME_EXTENSION does not name the built extension")
        self._start_system_bus()
        self._install_extensions()
        self._write_desktop_entries()
        self._write_settings()
        self._start_shell()
        if self.qt_platform:
            self.env["QT_QPA_PLATFORM"] = self.qt_platform

    # --- start-up steps --------------------------------------------------------------------------

    def _start_system_bus(self):
        # The Shell throws at start without a system bus; a second session-type daemon stands in.
        path = os.path.join(self.home, "system_bus_socket")
        self.spawn("dbus-daemon", "--session", "--nofork", f"--address=unix:path={path}",
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: os.path.exists(path), timeout=10, message="the stand-in system bus did not start")
        self.env["DBUS_SYSTEM_BUS_ADDRESS"] = f"unix:path={path}"

    def _install_extensions(self):
        folder = os.path.join(self.env["XDG_DATA_HOME"], "gnome-shell", "extensions")
        os.makedirs(folder)
        if self.install_tavrin_extension:
            shutil.copytree(self.tavrin_extension, os.path.join(folder, TAVRIN_UUID))
        self._install_helper(os.path.join(folder, HELPER_UUID))

    def _install_helper(self, folder):
        # In the Shell's own module form, for its major version only: the Shell runs no other.
        major = int(re.search(r"GNOME Shell (\d+)", self.run("gnome-shell", "--version").stdout).group(1))
        imports, rest = HELPER_LEGACY if major < 45 else HELPER_ESM
        with open(HELPER_BODY, encoding="utf-8") as file:
            body = file.read()
        os.makedirs(folder)
        with open(os.path.join(folder, "extension.js"), "w", encoding="utf-8") as file:
            file.write(imports + rest.format(body=body))
        with open(os.path.join(folder, "metadata.json"), "w", encoding="utf-8") as file:
            json.dump({"uuid": HELPER_UUID, "name": "Tavrin test helper",
                       "description": "Lets Tavrin's desktop tests activate a window and take a screenshot. "
                                      "Never install it outside the tests.",
                       "shell-version": [str(major)]}, file, indent=2)

    def _write_desktop_entries(self):
        folder = os.path.join(self.env["XDG_DATA_HOME"], "applications")
        os.makedirs(folder, exist_ok=True)
        for entry_id, text in self.desktop_entries.items():
            with open(os.path.join(folder, entry_id + ".desktop"), "w", encoding="utf-8") as file:
                file.write(text)

    def _write_settings(self):
        enabled = [HELPER_UUID] + ([TAVRIN_UUID] if self.enable_tavrin_extension else [])
        self.gsettings("org.gnome.shell", "disable-user-extensions", "false")
        self.gsettings("org.gnome.shell", "enabled-extensions", repr(enabled))
        self.gsettings("org.gnome.desktop.input-sources", "sources", self.input_sources)
        # Fractional scales need logical monitor layouts: an experimental feature up to mutter 50,
        # the only layout since 51, which dropped the key.
        if self.scale != int(self.scale) and "experimental-features" in self.run(
                "gsettings", "list-keys", "org.gnome.mutter").stdout.split():
            self.gsettings("org.gnome.mutter", "experimental-features", "['scale-monitor-framebuffer']")

    def _start_shell(self):
        self.wayland_display = "tavrin-wayland"
        self._shell_log_path = os.path.join(self.home, "gnome-shell.log")
        with open(self._shell_log_path, "wb") as log:
            size = f"{round(MONITOR_WIDTH * self.scale)}x{round(MONITOR_HEIGHT * self.scale)}"
            self.shell = self.spawn("gnome-shell", "--headless", "--wayland", "--virtual-monitor", size,
                                    "--wayland-display", self.wayland_display,
                                    stdout=log, stderr=subprocess.STDOUT)

        def x_display():
            if self.shell.poll() is not None:
                raise DesktopError(f"gnome-shell exited; log:\n{self.shell_log()[-3000:]}")
            found = re.search(r"Using public X11 display (:\d+)", self.shell_log())
            return found.group(1) if found else None
        self.display = wait_for(x_display, timeout=60, message="gnome-shell started no Xwayland")
        self.env["DISPLAY"] = self.display
        self.env["WAYLAND_DISPLAY"] = self.wayland_display
        authority = glob.glob(os.path.join(self.env["XDG_RUNTIME_DIR"], ".mutter-Xwaylandauth.*"))
        if authority:
            self.env["XAUTHORITY"] = authority[0]
        wait_for(lambda: self.helper("WindowClasses") is not None, timeout=60,
                 message=lambda: f"the Shell did not load the helper extension; log:\n{self.shell_log()[-3000:]}")
        self._wait_for_x_display(timeout=30)
        if self.scale != 1:
            self._set_scale()
        if self.enable_tavrin_extension:
            self._wait_for_input_sources()
        # The Shell starts in its overview, which hides the windows.
        wait_for(lambda: self.helper("HideOverview") == "(false,)", timeout=10,
                 message="the Shell did not leave its overview")

    def _set_scale(self):
        # A virtual monitor has no physical size to derive a scale from: it is given one.
        tool = self.bus_tool()
        try:
            answer = tool.command(f"scale {self.scale:g}")
        finally:
            tool.close()
        if answer != "ok":
            raise DesktopError(f"the Shell's monitor did not take scale {self.scale:g}: {answer}")
        wait_for(lambda: self.monitor_scale() == self.scale, timeout=10,
                 message=lambda: f"the monitor's scale is {self.monitor_scale()}, not {self.scale:g}")

    def _wait_for_input_sources(self, settle=2.0):
        # The Shell restarts its ibus-daemon soon after it starts, and its IBus sources leave the list
        # meanwhile: the list counts once it has all the configured sources for `settle` seconds.
        expected = len(re.findall(r"\('\w+', '", self.input_sources))
        complete_since = None

        def settled():
            nonlocal complete_since
            reply = self.tavrin_shell("GetInputSources", check=False)
            if reply is None:
                return False  # a busy Shell that did not answer in time tells nothing
            if len(re.findall(r"\('\w+', '", reply)) != expected:
                complete_since = None
            elif complete_since is None:
                complete_since = time.monotonic()
            return complete_since is not None and time.monotonic() - complete_since >= settle
        wait_for(settled, timeout=60, interval=0.2,
                 message=lambda: f"the Shell did not list {self.input_sources}: "
                                 f"{self.tavrin_shell('GetInputSources', check=False)}")

    # --- looking and acting ----------------------------------------------------------------------

    def shell_log(self):
        with open(self._shell_log_path, encoding="utf-8", errors="replace") as file:
            return file.read()

    def gsettings(self, schema, key, value):
        self.run("gsettings", "set", schema, key, value)

    def tavrin_shell(self, method, *args, check=True):
        """A call of Tavrin's extension interface."""
        return self.call("org.gnome.Shell", SHELL_PATH, f"{SHELL_INTERFACE}.{method}", *args, check=check)

    def helper(self, method, *args):
        return self.call("org.gnome.Shell", "/app/tavrin/TestHelper", f"app.tavrin.TestHelper.{method}",
                               *args, check=False)

    def window_client(self, app):
        """"wayland" or "x11" for the window of `app` (its WM class or desktop-entry id), None without one."""
        reply = self.helper("WindowClient", app)
        client = re.match(r"^\('(.*)',\)$", reply).group(1) if reply else ""
        return client or None

    def window_rect(self, app):
        """(x, y, width, height) of the window of `app`, logical, None without one."""
        reply = self.helper("WindowRect", app)
        rect = tuple(int(value) for value in re.findall(r"-?\d+", reply)) if reply else (0, 0, 0, 0)
        return rect if rect[2] > 0 else None

    def launch_token(self):
        """An activation token as the Shell's launcher gives a program it starts."""
        return re.match(r"^\('(.*)',\)$", self.helper("LaunchToken")).group(1)

    def window_classes(self):
        reply = self.helper("WindowClasses") or "([],)"
        return re.findall(r"'([^']*)'", reply)

    def activate(self, app):
        """Activates a window by its WM class (a Wayland app id) and waits until it has the focus."""
        def focused():
            if self.helper("ActivateWindow", app) != "(true,)":
                raise DesktopError(f"no window of {app} to activate")
            return self.helper("FocusedClass") == f"('{app}',)"
        wait_for(focused, timeout=10, interval=0.1, message=f"{app} did not get the focus")

    def screenshot(self, path):
        if self.helper("Screenshot", str(path)) is None:
            raise DesktopError("the Shell took no screenshot")
        return path

    def monitor_scale(self):
        reply = self.helper("MonitorScale")
        return float(re.search(r"[\d.]+", reply).group(0)) if reply else None

    def focused(self):
        reply = self.helper("FocusedClass")
        return re.match(r"^\('(.*)',\)$", reply).group(1) if reply else None

    def fullscreen(self, app):
        if self.helper("Fullscreen", app) != "(true,)":
            raise DesktopError(f"no window of {app} to make fullscreen")

    def click(self, x, y):
        self.helper("Click", str(float(x)), str(float(y)))

    def available_area(self):
        reply = self.helper("WorkArea")
        return tuple(int(value) for value in re.findall(r"-?\d+", reply)) if reply else None

    def open_app(self, app_id, timeout=20):
        """Opens a foot terminal with `app_id` (its Wayland app id, so its WM class in the Shell) and
        waits until its window has the focus, as a new window gets it once it is shown. GNOME Shell 48
        sometimes leaves the first window of a just-started Shell unfocused; that one is activated."""
        before = self.window_classes().count(app_id)
        process = self.spawn("foot", "--app-id", app_id, "--title", app_id,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: self.window_classes().count(app_id) > before, timeout,
                 message=f"foot {app_id} did not appear")
        try:
            wait_for(lambda: self.helper("FocusedClass") == f"('{app_id}',)", 5)
        except AssertionError:
            self.activate(app_id)
        return process

    def shell_owner(self):
        """The unique name that owns org.gnome.Shell."""
        return self.owner("org.gnome.Shell")

    def switch_source(self, index):
        """Activates input source `index` through Tavrin's extension, as the Shell's switcher does."""
        self.tavrin_shell("ActivateInputSource", str(index))

    def current_source(self):
        return int(re.search(r"-?\d+", self.tavrin_shell("GetCurrentInputSource")).group(0))

    def press_caps_lock(self):
        """Caps Lock through Mutter's remote desktop (gnome_bus_tool.js)."""
        if self._keyboard is None:
            self._keyboard = self.bus_tool()  # stopped with the session
        self._keyboard.command(f"key {XK_CAPS_LOCK}")

    def set_extension_enabled(self, enabled):
        self.run("gnome-extensions", "enable" if enabled else "disable", TAVRIN_UUID)

    def bus_tool(self):
        """gnome_bus_tool.js on this session (see there), wrapped in a BusTool; close it when done."""
        return BusTool(self)


class BusTool:
    """gnome_bus_tool.js, commanded line by line; its signal lines are collected as they come."""

    def __init__(self, session):
        self.session = session
        self.process = session.spawn("gjs", BUS_TOOL, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, text=True, bufsize=1)
        self._lines = queue.Queue()
        self.signals = []
        threading.Thread(target=self._read, daemon=True).start()

    def close(self):
        self.session.stop(self.process)
        self.process.stdin.close()
        self.process.stdout.close()

    def _read(self):
        for line in self.process.stdout:
            self._lines.put(line.rstrip("\n"))

    def command(self, line, timeout=10.0):
        """Sends a command and returns its answer (signal lines that come first are kept)."""
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        deadline = time.monotonic() + timeout
        while True:
            try:
                answer = self._lines.get(timeout=max(0.0, deadline - time.monotonic()))
            except queue.Empty:
                raise AssertionError(f"gnome_bus_tool.js did not answer {line!r}")
            if answer.startswith("signal "):
                self.signals.append(answer)
            else:
                return answer

    def collect(self):
        """Signal lines received so far, as (sender, name, arguments) tuples."""
        while True:
            try:
                line = self._lines.get_nowait()
            except queue.Empty:
                break
            if line.startswith("signal "):
                self.signals.append(line)
        return [tuple(line.split(" ", 3)[1:]) + (("",) if line.count(" ") < 3 else ())
                for line in self.signals]

    def wait_for_signal(self, name, arguments=None, timeout=5.0):
        """Waits for signal `name` (with `arguments`, GVariant text, when given); returns its sender."""
        def seen():
            for sender, signal, args in self.collect():
                if signal == name and (arguments is None or args == arguments):
                    return sender
            return None
        return wait_for(seen, timeout, message=lambda: f"no signal {name} {arguments or ''}; got {self.collect()}")

    def clear(self):
        self.collect()
        self.signals.clear()
