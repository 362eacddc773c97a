"""A private, throw-away KDE Plasma session on Wayland for driving the real Tavrin from outside.

    with KWinSession(layouts="us,de,ru") as session:
        foo = session.open_app("Foo")
        session.activate("Foo")

`kwin_wayland --virtual --xwayland` on its own D-Bus session, HOME and runtime folder, with the keyboard
layouts written to kxkbrc before it starts. Native Wayland windows come from a small Qt program
(TAVRIN_WAYLAND_WINDOW) whose desktop-file name is the made-up application's id; the session's
Xwayland display is DISPLAY, so Tavrin's windows and the HUD can be looked at with the X tools of
session.Session. KWin is driven through its own D-Bus API and short test scripts loaded into it.
"""

import itertools
import json
import os
import re
import shutil
import subprocess

import kwin_screenshot
from session import DesktopError, Session, ensure_x11_socket_folder, wait_for

WAYLAND_WINDOW_BINARY = os.environ.get("TAVRIN_WAYLAND_WINDOW", "tavrin_wayland_window")
FAKE_KEY_BINARY = os.environ.get("TAVRIN_KWIN_FAKE_KEY", "tavrin_kwin_fake_key")
TAVRIN_ENTRY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "resources",
                            "app.tavrin.Tavrin.desktop")
KWIN = "org.kde.KWin"
KEYBOARD = ("org.kde.keyboard", "/Layouts", "org.kde.KeyboardLayouts")
SCRIPTING = ("/Scripting", "org.kde.kwin.Scripting")
CAPS_LOCK_KEY = 58  # linux/input-event-codes.h

# KWin loads its plugins and starts Xwayland first; a loaded CI machine needs far more than a desk.
START_TIMEOUT = 60.0


class KWinSession(Session):
    name = "kwin"
    package = "kwin-wayland"
    programs = ("kwin_wayland", "Xwayland")
    announcement = (r"Session: KDE Plasma \(Wayland\): applications via KWin script, layouts via "
                    r"org\.kde\.keyboard, Caps Lock via keystate")

    # Before it lists its globals KWin looks Tavrin's desktop entry up, which in a fresh home builds
    # KDE's service cache first: on a loaded machine that can take longer than the usual start, and
    # Tavrin waits for the answer (KWinKeystate, up to 20 s) before it captures anything.
    ready_timeout = 30.0

    def __init__(self, layouts="us,de,ru", width=1920, height=1080, tavrin_entry=True, scale=1):
        """With `tavrin_entry=False` no desktop entry grants Tavrin KWin's keystate protocol. `width` and
        `height` are the output's logical size, `scale` its scale (1920x1080 at 2 has 3840x2160 pixels)."""
        super().__init__()
        self.layouts = layouts
        self.scale = scale
        self.tavrin_entry = tavrin_entry
        self.width = width
        self.height = height
        self.kwin = None
        self.wayland_display = "wayland-tavrin"
        self.window_binary = WAYLAND_WINDOW_BINARY
        self.fake_key_binary = FAKE_KEY_BINARY
        self._script_numbers = itertools.count(1)

    def _session_environment(self):
        # No KDE_FULL_SESSION: with it KWin 6.7 dies at start where Plasma's desktop packages are
        # missing (the lanes' roots). Tavrin finds KDE by XDG_CURRENT_DESKTOP and KWin's bus.
        return {"XDG_SESSION_TYPE": "wayland", "XDG_CURRENT_DESKTOP": "KDE"}

    def _start_session(self):
        self._write_layouts()
        self._write_output_configuration()
        self._write_application_menu()
        self._allow_fake_input()
        if self.tavrin_entry:
            self._install_tavrin_entry()
        self._start_kwin()

    # --- start-up steps --------------------------------------------------------------------------

    def _write_layouts(self):
        count = len(self.layouts.split(","))
        with open(os.path.join(self.env["XDG_CONFIG_HOME"], "kxkbrc"), "w", encoding="utf-8") as file:
            file.write("[Layout]\n"
                       f"LayoutList={self.layouts}\n"
                       "Use=true\n"
                       f"DisplayNames={',' * (count - 1)}\n"
                       f"VariantList={',' * (count - 1)}\n")

    def _write_output_configuration(self):
        """The output's scale as KWin 6 keeps it: it reads the scale from kwinoutputconfig.json and,
        without one, picks it from the output's physical size, which a virtual output lacks, so it
        would run at 1 whatever --scale says. KWin 5.27 reads no such file and takes --scale."""
        configuration = [
            {"name": "outputs", "data": [{"connectorName": "Virtual-0", "scale": self.scale}]},
            {"name": "setups", "data": [{"lidClosed": False, "outputs": [
                {"enabled": True, "outputIndex": 0, "position": {"x": 0, "y": 0}, "priority": 0}]}]},
        ]
        with open(os.path.join(self.env["XDG_CONFIG_HOME"], "kwinoutputconfig.json"), "w",
                  encoding="utf-8") as file:
            json.dump(configuration, file)

    def _start_kwin(self):
        ensure_x11_socket_folder()
        # The installed binary carries file capabilities that a sandbox refuses to execute.
        binary = os.path.join(self._root, "kwin_wayland")
        shutil.copy(shutil.which("kwin_wayland"), binary)
        self.kwin_log_path = os.path.join(self.home, "kwin.log")
        with open(self.kwin_log_path, "ab") as log:
            self.kwin = self.spawn(binary, "--virtual", "--xwayland", "--no-lockscreen",
                                   "--width", str(self.width), "--height", str(self.height),
                                   "--scale", str(self.scale),
                                   "--socket", self.wayland_display,
                                   # kwin_core's debug lines say which restricted protocols it
                                   # granted or refused to which program (keystate_decisions).
                                   env={"KWIN_SCREENSHOT_NO_PERMISSION_CHECKS": "1",
                                        "QT_LOGGING_RULES": "kwin_core.debug=true"},
                                   stdout=log, stderr=subprocess.STDOUT)
        self.env["WAYLAND_DISPLAY"] = self.wayland_display
        for name in (KWIN, KEYBOARD[0]):
            wait_for(lambda: self.kwin.poll() is None and self.has_owner(name), START_TIMEOUT,
                     message=lambda: f"KWin did not take {name}; its log:\n{self.kwin_log()}")
        self.display = wait_for(lambda: self._xwayland_display() or self._kwin_x11_display(), START_TIMEOUT,
                                message=lambda: f"KWin started no Xwayland; its log:\n{self.kwin_log()}")
        self.env["DISPLAY"] = self.display
        self._wait_for_x_display(START_TIMEOUT)

    def _xwayland_display(self):
        """The display of the Xwayland that this KWin started (from its command line), or None."""
        for pid in self._descendants(self.kwin.pid):
            try:
                with open(f"/proc/{pid}/cmdline", "rb") as file:
                    arguments = file.read().split(b"\0")
            except OSError:
                continue
            if arguments and os.path.basename(arguments[0]) == b"Xwayland":
                for argument in arguments[1:]:
                    if re.fullmatch(rb":\d+", argument):
                        return argument.decode()
        return None

    def _kwin_x11_display(self):
        """The display of the X11 socket KWin itself listens on, or None: KWin 6 starts Xwayland only
        when the first X client connects."""
        folder = f"/proc/{self.kwin.pid}/fd"
        try:
            inodes = {os.readlink(os.path.join(folder, fd)) for fd in os.listdir(folder)}
            with open("/proc/net/unix", encoding="utf-8") as file:
                lines = file.read().splitlines()[1:]
        except OSError:
            return None
        for fields in (line.split() for line in lines):
            if len(fields) >= 8 and f"socket:[{fields[6]}]" in inodes:
                found = re.fullmatch(r"@?/tmp/\.X11-unix/X(\d+)", fields[7])
                if found:
                    return ":" + found.group(1)
        return None

    @staticmethod
    def _descendants(pid):
        children = []
        try:
            with open(f"/proc/{pid}/task/{pid}/children") as file:
                children = [int(child) for child in file.read().split()]
        except OSError:
            pass
        result = list(children)
        for child in children:
            result += KWinSession._descendants(child)
        return result

    def screenshot(self, path):
        """The whole output as KWin composites it (Xwayland's windows included); None where KWin takes
        no screenshots: KWin 6 draws them with OpenGL, which needs a render node, and these machines have
        none, so KWin 6.3 offers no ScreenShot2 and 6.7 offers it but cancels every capture."""
        offered = self.run("gdbus", "introspect", "--session", "--dest", "org.kde.KWin",
                           "--object-path", "/org/kde/KWin/ScreenShot2", check=False).stdout
        if "org.kde.KWin.ScreenShot2" not in offered:
            return None
        # The system's Python: KWin hands the pixels over a pipe, and only its GObject bindings pass one.
        result = self.run("/usr/bin/python3", os.path.join(os.path.dirname(__file__), "kwin_screenshot.py"),
                          str(path), check=False)
        if result.returncode == kwin_screenshot.CANCELLED:
            return None
        if result.returncode != 0:
            raise DesktopError(f"KWin's screenshot failed ({result.returncode}): {result.stderr.strip()}")
        return path

    def kwin_version(self):
        """KWin's version as numbers, (6, 7, 4). From KWin's support information: `kwin_wayland
        --version` aborts outside its own session, finding no Qt platform plugin it can load."""
        information = self.call(KWIN, "/KWin", "org.kde.KWin.supportInformation")
        found = re.search(r"KWin version: (\d+(?:\.\d+)+)", information)
        if not found:
            raise DesktopError("KWin's support information names no version")
        return tuple(int(part) for part in found.group(1).split("."))

    def keystate_decisions(self):
        """KWin's log lines on who was granted or refused its keystate protocol."""
        return "\n".join(line for line in self._kwin_log_text().splitlines() if "org_kde_kwin_keystate" in line)

    def kwin_log(self):
        with open(self.kwin_log_path, encoding="utf-8", errors="replace") as file:
            return file.read()[-3000:]

    def available_area(self):
        return (0, 0, self.width, self.height)

    # KWin 5.27 offers wp_fractional_scale_v1 and wp_viewporter.
    offers_fractional_scale = True

    def click(self, x, y):
        """A left click at (x, y), logical coordinates, through KWin's fake input."""
        self.run(self.fake_key_binary, "click", str(x), str(y))

    # --- keyboard layouts ----------------------------------------------------------------------------

    def switch_source(self, index):
        """Switches the layout through org.kde.keyboard, as Plasma's layout switcher does."""
        reply = self.call(KEYBOARD[0], KEYBOARD[1], f"{KEYBOARD[2]}.setLayout", str(index))
        if reply != "(true,)":
            raise AssertionError(f"setLayout({index}) answered {reply}")

    def current_source(self):
        return int(re.match(r"^\(uint32 (\d+),\)$", self.call(KEYBOARD[0], KEYBOARD[1],
                                                             f"{KEYBOARD[2]}.getLayout")).group(1))

    def press_caps_lock(self):
        self.run(self.fake_key_binary, str(CAPS_LOCK_KEY))

    def _write_application_menu(self):
        # KDE Frameworks 6 list only the desktop entries that an XDG applications menu takes in, and KWin
        # 6 finds a program's entry through that list; Plasma's own menu is not in the lanes' roots.
        folder = os.path.join(self.env["XDG_CONFIG_HOME"], "menus")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "applications.menu"), "w", encoding="utf-8") as file:
            file.write('<!DOCTYPE Menu PUBLIC "-//freedesktop//DTD Menu 1.0//EN" '
                       '"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd">\n'
                       "<Menu><Name>Applications</Name><DefaultAppDirs/><Include><All/></Include></Menu>\n")

    def _allow_fake_input(self):
        # KWin offers its fake-input protocol only to programs whose desktop entry asks for it.
        folder = os.path.join(self.env["XDG_DATA_HOME"], "applications")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "tavrin-kwin-fake-key.desktop"), "w", encoding="utf-8") as file:
            file.write("[Desktop Entry]\nType=Application\nName=Tavrin test keys\nNoDisplay=true\n"
                       f"Exec={os.path.abspath(shutil.which(self.fake_key_binary) or self.fake_key_binary)}\n"
                       "X-KDE-Wayland-Interfaces=org_kde_kwin_fake_input\n")

    def _install_tavrin_entry(self):
        # Tavrin's shipped entry, naming the binary under test as installing names the installed one:
        # KWin grants keystate to the program that an entry's Exec names by absolute path.
        with open(TAVRIN_ENTRY, encoding="utf-8") as file:
            entry = file.read()
        binary = os.path.abspath(shutil.which(self.tavrin_binary) or self.tavrin_binary)
        entry, count = re.subn(r"(?m)^Exec=.*$", lambda _: f"Exec={binary}", entry)
        if count != 1:
            raise AssertionError(f"{TAVRIN_ENTRY} has {count} Exec lines")
        folder = os.path.join(self.env["XDG_DATA_HOME"], "applications")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "app.tavrin.Tavrin.desktop"), "w", encoding="utf-8") as file:
            file.write(entry)

    # --- scripts -------------------------------------------------------------------------------------

    def load_script(self, path, plugin):
        """Loads and starts a KWin script from `path` under `plugin`; returns its id."""
        reply = self.call(KWIN, SCRIPTING[0], f"{SCRIPTING[1]}.loadScript", path, plugin)
        script_id = int(re.match(r"^\((-?\d+),\)$", reply).group(1))
        if script_id < 0:
            raise AssertionError(f"KWin refused the script {plugin}")
        # Plasma 6 puts the script's object at /Scripting/Script<id>, Plasma 5 at /<id>.
        if self.call(KWIN, f"/Scripting/Script{script_id}", "org.kde.kwin.Script.run", check=False) != "()":
            self.call(KWIN, f"/{script_id}", "org.kde.kwin.Script.run")
        return script_id

    def unload_script(self, plugin):
        return self.call(KWIN, SCRIPTING[0], f"{SCRIPTING[1]}.unloadScript", plugin) == "(true,)"

    def is_script_loaded(self, plugin):
        return self.call(KWIN, SCRIPTING[0], f"{SCRIPTING[1]}.isScriptLoaded", plugin) == "(true,)"

    def run_script(self, body):
        """Runs `body` (JavaScript, with `report(text)` to answer) once inside KWin and returns what it
        reported, a list of strings; the script is unloaded again."""
        number = next(self._script_numbers)
        marker = f"tavrin-test-{number}"
        path = os.path.join(self._root, f"{marker}.js")
        with open(path, "w", encoding="utf-8") as file:
            file.write(f'function report(text) {{ print("{marker}: " + text); }}\n'
                       f'const windows = workspace.windowList ? workspace.windowList() : workspace.clientList();\n'
                       f'{body}\n'
                       f'print("{marker} done");\n')
        start = len(self._kwin_log_text())
        self.load_script(path, marker)
        try:
            wait_for(lambda: f"{marker} done" in self._kwin_log_text()[start:], 10,
                     message=lambda: f"script {marker} did not finish; KWin's log:\n{self.kwin_log()}")
        finally:
            self.unload_script(marker)
        return re.findall(rf"{marker}: (.*)", self._kwin_log_text()[start:])

    def _kwin_log_text(self):
        with open(self.kwin_log_path, encoding="utf-8", errors="replace") as file:
            return file.read()

    # --- windows -------------------------------------------------------------------------------------

    def window_applications(self):
        """The desktop-file names of KWin's normal windows."""
        return self.run_script('for (const w of windows) if (w.normalWindow) report(w.desktopFileName);')

    def open_app(self, application, timeout=20):
        """Opens a native Wayland window of `application` (its desktop-file name); returns the process
        once KWin has it and it is active."""
        process = self.spawn(self.window_binary, application, env={"QT_QPA_PLATFORM": "wayland"},
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: application in self.window_applications(), timeout,
                 message=f"no window of {application} appeared")
        self.activate(application)
        return process

    def activate(self, application):
        """Activates the window of `application`, as a click on it or the task switcher does."""
        answer = self.run_script(
            f'const target = windows.find(w => w.desktopFileName === "{application}");\n'
            'if (target) { if (workspace.windowList) workspace.activeWindow = target;'
            ' else workspace.activeClient = target; }\n'
            'const active = workspace.windowList ? workspace.activeWindow : workspace.activeClient;\n'
            'report(active ? active.desktopFileName : "");')
        if answer != [application]:
            raise AssertionError(f"{application} did not become active: {answer}")

    def focused(self):
        """The desktop-file name of the active window, or None."""
        answer = self.run_script("const active = workspace.windowList ? workspace.activeWindow : workspace.activeClient;\n"
                                 'report(active ? active.desktopFileName : "");')
        return answer[0] if answer and answer[0] else None

    def fullscreen(self, application):
        """Makes the window of `application` fullscreen; waits until the window has taken it (a native
        window answers KWin's request on its own time)."""
        find = f'const target = windows.find(w => w.desktopFileName === "{application}");\n'
        self.run_script(find + 'if (target) target.fullScreen = true;')
        wait_for(lambda: self.run_script(find + 'report(target ? String(target.fullScreen) : "");') == ["true"],
                 10, interval=0.2, message=f"{application} did not go fullscreen")

    def close_window(self, process):
        self.stop(process)
