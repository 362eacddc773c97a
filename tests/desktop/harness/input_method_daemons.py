"""fcitx5 and IBus on a VirtualDesktop, started as a session starts them and switched from outside as
another program (a panel, a hot key) would.

Only one of the two may run on a desktop: each claims the other's bus names. Every question to
fcitx5 first checks that its name has an owner, because the session bus would otherwise start it
through its D-Bus activation file and hide that it is gone.
"""

import glob
import os
import re
import shutil
import signal
import subprocess

DBUS = ("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus")

# The daemons load their addons and engines at start; a loaded CI machine needs far more than a desk.
START_TIMEOUT = 30.0

FCITX5_SERVICE = "org.fcitx.Fcitx5"
FCITX5_CONTROLLER = ("/controller", "org.fcitx.Fcitx.Controller1")

# One group: a keyboard layout first (what fcitx5 starts with), then pinyin, shuangpin and wbx; the
# profile the backend's own tests give fcitx5.
FCITX5_PROFILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "input_methods",
                              "fixtures", "fcitx5-profile")

IBUS_SERVICE = "org.freedesktop.IBus"
IBUS_CONFIG = "org.freedesktop.IBus.Config"


def _single_string(gdbus_output):
    """The string of a gdbus reply such as "('pinyin',)"; '' for "('',)"."""
    found = re.match(r"^\('(.*)',\)$", gdbus_output.strip())
    if not found:
        raise AssertionError(f"unexpected reply {gdbus_output!r}")
    return found.group(1)


def _call(desktop, bus, destination, path, method, *args, check=True):
    """gdbus call on the session bus (bus=None) or on the bus at address `bus`; its stdout."""
    where = ["--session"] if bus is None else ["--address", bus]
    return desktop.run("gdbus", "call", *where, "--dest", destination, "--object-path", path,
                       "--method", method, *args, check=check).stdout


def has_owner(desktop, name, bus=None):
    """Whether `name` is owned on the bus; asking the bus itself starts nothing."""
    result = _call(desktop, bus, DBUS[0], DBUS[1], f"{DBUS[2]}.NameHasOwner", name, check=False)
    return "true" in result


def open_xterm(desktop, class_name, xim):
    """Starts `xterm -class <class_name>` using the XIM server `xim`; (process, window) once mapped."""
    xterm = desktop.spawn("xterm", "-class", class_name, "-title", class_name,
                          env={"XMODIFIERS": f"@im={xim}"},
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    windows = desktop.wait_for(lambda: desktop.windows(class_name=class_name, pid=xterm.pid), 15,
                               message=f"xterm {class_name} did not appear")
    return xterm, windows[0]


class _Daemon:
    def __init__(self, desktop, log_name):
        self.desktop = desktop
        self.process = None
        self.log_path = os.path.join(desktop.home, log_name)

    def _spawn(self, *args, env=None):
        with open(self.log_path, "ab") as log:
            self.process = self.desktop.spawn(*args, env=env, stdout=log, stderr=subprocess.STDOUT)

    def log(self):
        with open(self.log_path, encoding="utf-8", errors="replace") as file:
            return file.read()[-3000:]

    def kill(self):
        """Ends the daemon as a crash does (SIGKILL to it and whatever it started)."""
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.process.wait()
        self.desktop.stop(self.process)  # only forgets it now

    def assert_running(self):
        code = self.process.poll()
        if code is not None:
            raise AssertionError(f"{self.process.args[0]} exited with {code}; its log:\n{self.log()}")


class Fcitx5(_Daemon):
    """fcitx5 with the profile above. `share_input_state="All"` makes the input method one for all
    windows, as many users set it; then only Tavrin brings an application's own one back."""

    def __init__(self, desktop, share_input_state="All"):
        super().__init__(desktop, "fcitx5.log")
        self._contexts = {}  # window -> its input context's id
        folder = os.path.join(desktop.env["XDG_CONFIG_HOME"], "fcitx5")
        os.makedirs(folder, exist_ok=True)
        shutil.copyfile(FCITX5_PROFILE, os.path.join(folder, "profile"))
        with open(os.path.join(folder, "config"), "w", encoding="utf-8") as file:
            file.write(f"[Behavior]\nShareInputState={share_input_state}\n")

    def start(self):
        self._spawn("fcitx5")
        self.desktop.wait_for(self._is_ready, START_TIMEOUT, interval=0.1,
                              message=lambda: f"fcitx5 did not start; its log:\n{self.log()}")

    def _is_ready(self):
        self.assert_running()
        if not self.is_running():
            return False
        # The name may come before the controller answers; naming its group means it does.
        reply = _call(self.desktop, None, FCITX5_SERVICE, FCITX5_CONTROLLER[0],
                      f"{FCITX5_CONTROLLER[1]}.CurrentInputMethodGroup", check=False)
        return reply.strip() not in ("", "('',)")

    def is_running(self):
        return has_owner(self.desktop, FCITX5_SERVICE)

    def others(self):
        """Ids of fcitx5 processes on this session that this object did not start (the session bus
        starts one when a program calls fcitx5 while it is gone)."""
        address = "DBUS_SESSION_BUS_ADDRESS=" + self.desktop.env["DBUS_SESSION_BUS_ADDRESS"]
        found = []
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open(f"/proc/{pid}/comm", encoding="utf-8") as file:
                    if file.read().strip() != "fcitx5":
                        continue
                with open(f"/proc/{pid}/environ", "rb") as file:
                    environment = file.read().decode(errors="replace").split("\0")
            except OSError:
                continue  # gone meanwhile
            if address in environment and int(pid) != self.process.pid:
                found.append(int(pid))
        return found

    def call(self, method, *args):
        if not self.is_running():
            raise AssertionError(f"fcitx5 is not running; its log:\n{self.log()}")
        return _call(self.desktop, None, FCITX5_SERVICE, FCITX5_CONTROLLER[0],
                     f"{FCITX5_CONTROLLER[1]}.{method}", *args)

    def current(self):
        return _single_string(self.call("CurrentInputMethod"))

    def switch_to(self, unique_name):
        """Switches as fcitx5's own hot key or a panel does, and waits until fcitx5 has it."""
        self.call("SetCurrentIM", unique_name)
        self.desktop.wait_for(lambda: self.current() == unique_name, 2,
                              message=lambda: f"fcitx5 did not take {unique_name}: {self.current()}")

    def wait_for_current(self, unique_name, timeout=3.0):
        self.desktop.wait_for(lambda: self.current() == unique_name, timeout,
                              message=lambda: f"fcitx5 has {self.current()}, not {unique_name}")

    def focused_contexts(self):
        """Whether each input context fcitx5 knows has the focus, by the context's id."""
        return {context: focus == "1" for context, focus in
                re.findall(r"IC \[(\w+)\] [^\\]*? focus:(\d)", self.call("DebugInfo"))}

    def focused_xterm(self, class_name, attempts=3):
        """Opens `xterm -class <class_name>` using fcitx5 through XIM and gives it the focus; returns
        its window once fcitx5 has its input context focused."""
        for _ in range(attempts):
            known = set(self.focused_contexts())
            xterm, window = open_xterm(self.desktop, class_name, "fcitx")
            self.desktop.activate(window)

            def new_focused_context():
                fresh = [context for context, focused in self.focused_contexts().items()
                         if focused and context not in known]
                return fresh[0] if fresh else None
            try:
                self._contexts[window] = self.desktop.wait_for(new_focused_context, 5, interval=0.05)
                return window
            except AssertionError:
                # It looked for the XIM server before fcitx5 offered it, and never looks again.
                self.desktop.stop(xterm)
        raise AssertionError(f"fcitx5 never saw xterm {class_name}; its log:\n{self.log()}")

    def wait_for_focus(self, window):
        """Waits until fcitx5 has moved the focus to the input context of `window` (a focused_xterm)."""
        self.desktop.wait_for(lambda: self.focused_contexts().get(self._contexts[window]), 3,
                              message=f"fcitx5 did not see window {window} focused")


class IBus(_Daemon):
    """ibus-daemon with its XIM server and no panel (the panel would set the X layout itself), its
    settings in memory; the enabled engines are set as IBus's preferences set them."""

    def __init__(self, desktop, engines=("xkb:us::eng", "libpinyin")):
        super().__init__(desktop, "ibus.log")
        self.engines = list(engines)

    def start(self):
        self._spawn("ibus-daemon", "--xim", "--replace", "--panel", "disable",
                    env={"GSETTINGS_BACKEND": "memory"})
        self.desktop.wait_for(self._is_ready, START_TIMEOUT, interval=0.1,
                              message=lambda: f"ibus-daemon did not start; its log:\n{self.log()}")
        engines = "[" + ", ".join(f"'{name}'" for name in self.engines) + "]"
        _call(self.desktop, self.address(), IBUS_CONFIG, "/org/freedesktop/IBus/Config",
              f"{IBUS_CONFIG}.SetValue", "general", "preload-engines", f"<@as {engines}>")

    def _is_ready(self):
        self.assert_running()
        address = self.address()
        # Its configuration service comes a moment after the daemon itself.
        return bool(address and has_owner(self.desktop, IBUS_SERVICE, address) and
                    has_owner(self.desktop, IBUS_CONFIG, address))

    def address(self):
        """The address ibus-daemon wrote for this display, or None before it did."""
        for path in glob.glob(os.path.join(self.desktop.env["XDG_CONFIG_HOME"], "ibus", "bus", "*")):
            with open(path, encoding="utf-8") as file:
                for line in file:
                    if line.startswith("IBUS_ADDRESS="):
                        return line.strip().split("=", 1)[1]
        return None

    def switch_to(self, engine):
        """Switches the global engine as a panel does; no `ibus engine`, it rewrites the X layout."""
        _call(self.desktop, self.address(), IBUS_SERVICE, "/org/freedesktop/IBus",
              f"{IBUS_SERVICE}.SetGlobalEngine", engine)

    def current(self):
        reply = _call(self.desktop, self.address(), IBUS_SERVICE, "/org/freedesktop/IBus",
                      "org.freedesktop.DBus.Properties.Get", IBUS_SERVICE, "GlobalEngine", check=False)
        # The engine description is a struct whose third field is the engine's name.
        found = re.search(r"<\('IBusEngineDesc', @a\{sv\} \{[^}]*\}, '([^']*)'", reply)
        return found.group(1) if found else None

    def wait_for_current(self, engine, timeout=3.0):
        self.desktop.wait_for(lambda: self.current() == engine, timeout,
                              message=lambda: f"IBus has {self.current()}, not {engine}")
