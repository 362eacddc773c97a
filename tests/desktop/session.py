"""What every private, throw-away desktop session of the tests shares, and the actions they all offer.

    with SomeSession() as session:
        session.open_app("Foo")
        session.open_app("Bar")
        session.activate("Foo")
        session.switch_source(1)
        session.press_caps_lock()
        session.screenshot(path)

A session runs under a temporary HOME with its own XDG folders and its own D-Bus session; `start()`
makes those and then calls the subclass's `_start_session()`, which starts the display server,
compositor or shell. Every process started here (`spawn`) is stopped on `close()`, also when a test
fails, is interrupted or the Python process itself is killed (the children get SIGKILL when their
parent dies).

The subclasses, one module each: desktop.X11Session (Xvfb + openbox), kwin_session.KWinSession,
gnome_session.GnomeSession, sway_session.SwaySession, labwc_session.LabwcSession and
hyprland_session.HyprlandSession. sessions.py names them for the tests and for ctest.

The shared actions, with the same names everywhere:
    open_app(app)          a window of the made-up application `app` (X11 class or Wayland app id),
                           in front once it returns; returns the session's handle of it
    activate(app)          brings `app`'s window to the front, as a click or the task switcher does
    switch_source(index)   selects input source `index` of `sources` from outside, as a panel does
    current_source()       the index of the source in effect
    press_caps_lock()      a press of Caps Lock (SessionCannot where the session has no way)
    screenshot(path)       the screen as composited
"""

import atexit
import ctypes
import ctypes.util
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

# Where ctest tells us the built programs are; the defaults suit a run from a build folder's PATH.
TAVRIN_BINARY = os.environ.get("TAVRIN_BINARY", "tavrin")
REPOSITORY = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# How many times longer than usual every wait may take: set where the session runs in a machine emulated
# in software (scripts/lane-vm.sh), in which every program is several times slower.
TIME_SCALE = float(os.environ.get("TAVRIN_TEST_TIME_SCALE", "1"))

_PR_SET_PDEATHSIG = 1
_libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)


def _child_setup():
    # Own process group, so stopping a child stops whatever it started; and die with the parent, so a
    # killed test run leaves nothing behind.
    os.setsid()
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL, 0, 0, 0)


class DesktopError(RuntimeError):
    pass


class SessionCannot(Exception):
    """An action this kind of session has no way to perform (see `reason`)."""


def ensure_x11_socket_folder():
    """/tmp/.X11-unix as every X server expects it: anyone may add a socket, only its owner remove it.
    A fresh container has none, and makedirs alone would leave it as the umask says (no write for
    others), so a compositor's Xwayland running as the test user could not bind its socket."""
    os.makedirs("/tmp/.X11-unix", exist_ok=True)
    if os.stat("/tmp/.X11-unix").st_uid == os.geteuid():
        os.chmod("/tmp/.X11-unix", 0o1777)


def wait_for(predicate, timeout=5.0, interval=0.02, message=None):
    """Polls `predicate` until it returns something truthy and returns that; fails after `timeout` s
    with `message` (a string, or a function giving one at that moment)."""
    deadline = time.monotonic() + timeout * TIME_SCALE
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= deadline:
            if callable(message):
                message = message()
            raise AssertionError(message or f"timed out after {timeout} s waiting for {predicate}")
        time.sleep(interval)


def read_line(fd, timeout, what):
    """The first line written to the pipe `fd`, waiting at most `timeout` s."""
    deadline = time.monotonic() + timeout * TIME_SCALE
    data = b""
    os.set_blocking(fd, False)
    while b"\n" not in data:
        if time.monotonic() >= deadline:
            raise DesktopError(f"timed out waiting for {what}")
        try:
            chunk = os.read(fd, 256)
        except BlockingIOError:
            time.sleep(0.02)
            continue
        if not chunk:
            raise DesktopError(f"{what} failed")
        data += chunk
    return data.split(b"\n", 1)[0].decode().strip()


def stop_process(process, grace=3.0):
    """SIGTERM to the process group of `process`, SIGKILL after `grace` s."""
    if process.poll() is not None:
        return
    try:
        os.killpg(process.pid, signal.SIGTERM)
    except ProcessLookupError:
        return
    try:
        process.wait(grace)
    except subprocess.TimeoutExpired:
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        process.wait()


# The environment of the test run that must not leak into a session.
_SESSION_VARIABLES = ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "DBUS_SYSTEM_BUS_ADDRESS",
                      "XAUTHORITY", "QT_QPA_PLATFORM", "SESSION_MANAGER", "XDG_SESSION_TYPE",
                      "XDG_CURRENT_DESKTOP", "SWAYSOCK", "HYPRLAND_INSTANCE_SIGNATURE", "LABWC_PID",
                      "NIRI_SOCKET")

# The input sources the scenarios switch between where the session's layouts are us, de and ru:
# (Tavrin's name of it, its source id).
XKB_SOURCES = (("English (US)", "xkb:us"), ("German", "xkb:de"), ("Russian", "xkb:ru"))


class Session:
    # The name of the session in sessions.py, ctest's label (session-<name>) and TAVRIN_TEST_SESSION.
    name = None
    # The Debian package whose program the session starts (scripts/packages/*.txt), and the programs
    # without which it cannot start: a session whose programs are missing is unavailable.
    package = None
    programs = ()
    # Whether the session must run as an unprivileged user (its programs refuse root), which needs
    # root to switch to.
    needs_root = False
    # What Tavrin's first stdout line says of this session (a regex).
    announcement = r"Session: "
    # The input sources switch_source selects between, as (Tavrin's name, source id); index 0 is the
    # one in effect after start.
    sources = XKB_SOURCES
    # How soon after an activation Tavrin's restore is in effect (s); see the memory scenario.
    restore_timeout = 1.0
    # Why press_caps_lock cannot work in this kind of session, or None.
    cannot_press_caps_lock = None
    # Why click cannot work in this kind of session, or None.
    cannot_click = None
    # Why Tavrin's own windows stay on Xwayland in this kind of Wayland session, or None.
    windows_on_xwayland = None

    def __init__(self):
        self.tavrin_binary = TAVRIN_BINARY
        self.home = None
        self.display = None  # the X display (Xvfb or the compositor's Xwayland), once started
        self.wayland_display = None
        self.env = None
        self._root = None
        self._processes = []
        self._closed = True
        self._previous_sigterm = None

    # --- availability ------------------------------------------------------------------------------

    @classmethod
    def unavailable(cls):
        """Why this kind of session cannot start on this machine, or None when it can."""
        missing = [program for program in cls.programs if not shutil.which(program)]
        if missing:
            return f"{', '.join(missing)} not installed (Debian package {cls.package})"
        if cls.needs_root and os.geteuid() != 0:
            return "needs root to run its programs as the unprivileged test user"
        return None

    @classmethod
    def machine_cannot(cls):
        """Why this machine cannot run the session although everything is installed (hardware it
        lacks, which no package brings), or None."""
        return None

    # --- lifecycle -------------------------------------------------------------------------------

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def start(self):
        self._closed = False
        atexit.register(self.close)
        self._install_sigterm_handler()
        try:
            self._make_home()
            self._start_dbus()
            self._start_session()
        except BaseException:
            self.close()
            raise

    def _start_session(self):
        """Starts the display server, compositor or shell; D-Bus and the home are there."""
        raise NotImplementedError

    def close(self):
        if self._closed:
            return
        self._closed = True
        for process in reversed(self._processes):
            stop_process(process)
        self._processes.clear()
        if self._root:
            shutil.rmtree(self._root, ignore_errors=True)
            self._root = None
        if self._previous_sigterm is not None:
            signal.signal(signal.SIGTERM, self._previous_sigterm)
            self._previous_sigterm = None
        atexit.unregister(self.close)

    def _install_sigterm_handler(self):
        # Turn SIGTERM into an exception so the finally blocks (and close) run.
        try:
            if signal.getsignal(signal.SIGTERM) == signal.SIG_DFL:
                def on_sigterm(signum, frame):
                    raise SystemExit(128 + signum)
                self._previous_sigterm = signal.signal(signal.SIGTERM, on_sigterm)
        except ValueError:
            pass  # not the main thread

    # --- start-up steps --------------------------------------------------------------------------

    def _session_environment(self):
        """The variables the session's programs get besides the folders (XDG_SESSION_TYPE, ...)."""
        return {"XDG_SESSION_TYPE": "x11"}

    def _base_environment(self):
        env = dict(os.environ)
        for name in _SESSION_VARIABLES:
            env.pop(name, None)
        return env

    def _make_home(self):
        self._root = tempfile.mkdtemp(prefix=f"tavrin-{self.name or 'session'}-")
        self.home = os.path.join(self._root, "home")
        runtime = os.path.join(self._root, "runtime")
        folders = {
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "XDG_STATE_HOME": os.path.join(self.home, ".local", "state"),
            "XDG_RUNTIME_DIR": runtime,
        }
        for path in folders.values():
            os.makedirs(path, exist_ok=True)
        os.chmod(runtime, 0o700)
        env = self._base_environment()
        env.update(folders)
        env.update({"LC_ALL": "C.UTF-8", "LANG": "C.UTF-8", "NO_AT_BRIDGE": "1"})
        env.update(self._session_environment())
        self.env = env

    def spawn_telling(self, command, what, timeout):
        """Spawns `command(fd)`, a program that writes one line to the descriptor `fd` once it is ready
        (an address, a display number); returns the process and that line."""
        read_end, write_end = os.pipe()
        try:
            process = self.spawn(*command(write_end), pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
            os.close(write_end)
            write_end = None
            return process, read_line(read_end, timeout=timeout, what=what)
        finally:
            os.close(read_end)
            if write_end is not None:
                os.close(write_end)

    def _start_dbus(self):
        # --nofork keeps the daemon our child, so it dies with us.
        _, address = self.spawn_telling(
            lambda fd: ("dbus-daemon", "--session", "--nofork", f"--print-address={fd}"),
            "the D-Bus session", timeout=10)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def _wait_for_x_display(self, timeout=30):
        """Waits until the X display in env accepts connections."""
        wait_for(lambda: self.run("xdpyinfo", check=False).returncode == 0, timeout,
                 message=f"the X display {self.display} does not accept connections")

    # --- running programs ------------------------------------------------------------------------

    def _command(self, args, env):
        """The command line and environment that run `args` in the session (see TestUserSession)."""
        return [str(a) for a in args], env

    def run(self, *args, check=True, timeout=30, input=None):
        """Runs a program in the session to completion; returns its CompletedProcess (text)."""
        command, env = self._command(args, self.env)
        result = subprocess.run(command, env=env, capture_output=True, text=True,
                                timeout=timeout * TIME_SCALE, input=input)
        if check and result.returncode != 0:
            raise DesktopError(f"{' '.join(map(str, args))} failed ({result.returncode}): "
                               f"{result.stderr.strip()}")
        return result

    def spawn(self, *args, env=None, **popen_args):
        """Starts a program in the session and keeps it until the session closes."""
        environment = dict(self.env if self.env is not None else os.environ)
        if env:
            environment.update(env)
        command, environment = self._command(args, environment)
        process = subprocess.Popen(command, env=environment, preexec_fn=_child_setup, **popen_args)
        self._processes.append(process)
        return process

    def stop(self, process, grace=3.0):
        """Stops a program started with spawn before the session closes."""
        stop_process(process, grace)
        if process in self._processes:
            self._processes.remove(process)

    def wait_for(self, predicate, timeout=5.0, interval=0.02, message=None):
        return wait_for(predicate, timeout, interval, message)

    def log_tail(self, path, size=3000):
        try:
            with open(path, encoding="utf-8", errors="replace") as file:
                return file.read()[-size:]
        except OSError:
            return ""

    # --- the session bus -------------------------------------------------------------------------

    def call(self, destination, path, method, *args, check=True):
        """A method call through gdbus on the session bus; its reply as gdbus prints it, or None when
        it failed and `check` is false."""
        result = self.run("gdbus", "call", "--session", "--dest", destination, "--object-path", path,
                          "--method", method, *args, check=False)
        if result.returncode != 0:
            if check:
                raise DesktopError(f"{method} failed: {result.stderr.strip()}")
            return None
        return result.stdout.strip()

    def has_owner(self, name):
        return "true" in (self.call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                    "org.freedesktop.DBus.NameHasOwner", name, check=False) or "")

    def owner(self, name):
        """The unique name that owns `name`, or None."""
        reply = self.call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus.GetNameOwner",
                          name, check=False) or ""
        found = re.match(r"^\('(.*)',\)$", reply)
        return found.group(1) if found else None

    # --- the shared actions ----------------------------------------------------------------------

    def open_app(self, app):
        raise NotImplementedError

    def activate(self, app):
        raise NotImplementedError

    def switch_source(self, index):
        raise NotImplementedError

    def current_source(self):
        raise NotImplementedError

    def wait_for_source(self, index, timeout=3.0):
        self.wait_for(lambda: self.current_source() == index, timeout,
                      message=lambda: f"source {index} is not in effect; {self.current_source()} is")

    def prepare_sources(self):
        """Makes `sources` selectable with switch_source, source 0 in effect; before Tavrin starts."""

    def press_caps_lock(self):
        raise SessionCannot(self.cannot_press_caps_lock or f"no way to press Caps Lock in a {self.name} session")

    def click(self, x, y):
        """A left click at (x, y), logical coordinates."""
        raise SessionCannot(self.cannot_click or f"no way to click in a {self.name} session")

    def screenshot(self, path):
        raise NotImplementedError

    def available_area(self):
        """(x, y, width, height) of the screen less panels, where Tavrin centres the HUD; None where
        the session does not tell."""
        return None

    # --- X windows (Xvfb or the session's Xwayland: Tavrin's HUD and windows are X windows) ------

    def windows(self, class_name=None, name=None, pid=None, visible_only=True):
        """Ids of the X windows whose WM_CLASS class or title (one of them, as a whole string) matches,
        optionally only those of process `pid`."""
        if class_name is not None and name is not None:
            raise ValueError("match the class or the title, not both")
        args = ["xdotool", "search", "--all"]
        if visible_only:
            args.append("--onlyvisible")
        if pid is not None:
            args += ["--pid", str(pid)]
        if class_name is not None:
            args += ["--class", f"^{class_name}$"]
        elif name is not None:
            args += ["--name", f"^{name}$"]
        result = self.run(*args, check=False)
        return [int(line) for line in result.stdout.split()]

    def window_geometry(self, window_id):
        """(x, y, width, height, mapped) of an X window ("root": the root window), from xwininfo."""
        which = ["-root"] if window_id == "root" else ["-id", str(window_id)]
        info = self.run("xwininfo", *which).stdout
        fields = {}
        for line in info.splitlines():
            key, _, value = line.strip().partition(":")
            fields[key] = value.strip()
        return (int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"]),
                int(fields["Width"]), int(fields["Height"]),
                fields.get("Map State") == "IsViewable")


# --- which sessions must run -------------------------------------------------------------------------

def required_sessions():
    """With TAVRIN_REQUIRE_SESSIONS=1 (scripts/test.sh and the lanes set it), the names of the Debian
    packages this suite's test list installs (scripts/install-deps.sh --print test): a session whose
    package is among them must start, and a missing compositor fails its test. Otherwise None: a
    missing compositor skips its session's tests."""
    if os.environ.get("TAVRIN_REQUIRE_SESSIONS") != "1":
        return None
    listed = subprocess.run([os.path.join(REPOSITORY, "scripts", "install-deps.sh"), "--print"],
                            capture_output=True, text=True, check=True).stdout
    return set(listed.split())
