"""A private, throw-away sway session (headless, pixman) for driving the real Tavrin from outside.

    with SwaySession() as session:
        foo = session.open_foot("Foo")
        session.focus("Foo")

sway refuses to run as root, and Tavrin must reach sway's Wayland socket, so everything here runs as
an unprivileged test user (created when missing, switched to with setpriv) with a private HOME, runtime folder and D-Bus
session; files the test writes into that HOME are handed to the user before each program starts.
sway starts Xwayland for the X11 side of Tavrin (its HUD and windows). The object offers what the
helpers for VirtualDesktop use (env, home, spawn, run, stop, wait_for), so tavrin_app.Tavrin and
input_method_daemons.IBus work on it unchanged.
"""

import atexit
import json
import os
import pwd
import shutil
import signal
import subprocess
import tempfile

from desktop import (TAVRIN_BINARY, DesktopError, VirtualDesktop, _child_setup, ensure_x11_socket_folder,
                     wait_for)

TEST_USER = "tavrin-test"

SWAY_CONFIG = """\
xwayland enable
output HEADLESS-1 resolution 1920x1080
default_border pixel 2
exec sh -c 'env > "$HOME/sway.env.part" && mv "$HOME/sway.env.part" "$HOME/sway.env"'
"""

# What the session's programs see of sway's environment.
SESSION_VARIABLES = ("WAYLAND_DISPLAY", "DISPLAY", "SWAYSOCK")


def ensure_test_user():
    """The unprivileged user the session runs as, created on first use; its pwd entry."""
    try:
        return pwd.getpwnam(TEST_USER)
    except KeyError:
        subprocess.run(["useradd", "--system", "--no-create-home", "--shell", "/usr/sbin/nologin",
                        TEST_USER], check=True, capture_output=True)
        return pwd.getpwnam(TEST_USER)


class SwaySession:
    def __init__(self):
        self.tavrin_binary = TAVRIN_BINARY
        self.user = None
        self.home = None
        self.env = None
        self._root = None
        self._processes = []
        self._closed = True
        self.sway = None

    # --- lifecycle -------------------------------------------------------------------------------

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def start(self):
        if os.geteuid() != 0:
            raise DesktopError("the sway session needs root to run its programs as the test user")
        self._closed = False
        atexit.register(self.close)
        try:
            self.user = ensure_test_user()
            self._make_home()
            self._start_dbus()
            self._start_sway()
        except BaseException:
            self.close()
            raise

    def close(self):
        if self._closed:
            return
        self._closed = True
        for process in reversed(self._processes):
            VirtualDesktop._stop(process)
        self._processes.clear()
        if self._root:
            shutil.rmtree(self._root, ignore_errors=True)
            self._root = None
        atexit.unregister(self.close)

    def _make_home(self):
        self._root = tempfile.mkdtemp(prefix="tavrin-sway-")
        os.chmod(self._root, 0o755)  # the test user must reach its home inside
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
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/local/bin:/usr/bin:/bin"),
            "USER": self.user.pw_name, "LOGNAME": self.user.pw_name,
            "LC_ALL": "C.UTF-8", "LANG": "C.UTF-8", "NO_AT_BRIDGE": "1",
            "XDG_SESSION_TYPE": "wayland", "XDG_CURRENT_DESKTOP": "sway",
            "WLR_BACKENDS": "headless", "WLR_LIBINPUT_NO_DEVICES": "1", "WLR_RENDERER": "pixman",
            **folders,
        }

    def _hand_over_home(self):
        """Gives the test user whatever the test wrote into the session's folders."""
        uid, gid = self.user.pw_uid, self.user.pw_gid
        for folder, subfolders, files in os.walk(self._root):
            for path in [folder] + [os.path.join(folder, name) for name in subfolders + files]:
                if os.lstat(path).st_uid != uid:
                    os.lchown(path, uid, gid)

    def _start_dbus(self):
        read_end, write_end = os.pipe()
        try:
            self.spawn("dbus-daemon", "--session", "--nofork", f"--print-address={write_end}",
                       pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.close(write_end)
            write_end = None
            address = VirtualDesktop._read_line(read_end, timeout=10, what="the D-Bus session")
        finally:
            os.close(read_end)
            if write_end is not None:
                os.close(write_end)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def _start_sway(self):
        ensure_x11_socket_folder()  # sway's Xwayland, running as the test user, binds its socket there
        config = os.path.join(self.home, "sway.config")
        with open(config, "w", encoding="utf-8") as file:
            file.write(SWAY_CONFIG)
        self.sway_log = os.path.join(self.home, "sway.log")
        with open(self.sway_log, "ab") as log:
            self.sway = self.spawn("sway", "-c", config, stdout=log, stderr=subprocess.STDOUT)
        environment_file = os.path.join(self.home, "sway.env")

        def started():
            if self.sway.poll() is not None:
                raise DesktopError(f"sway exited with {self.sway.returncode}; its log:\n{self.log()}")
            return os.path.exists(environment_file)
        wait_for(started, timeout=30, interval=0.05, message=lambda: f"sway did not start:\n{self.log()}")
        with open(environment_file, encoding="utf-8") as file:
            for line in file:
                name, _, value = line.rstrip("\n").partition("=")
                if name in SESSION_VARIABLES:
                    self.env[name] = value
        missing = [name for name in SESSION_VARIABLES if name not in self.env]
        if missing:
            raise DesktopError(f"sway's environment lacks {', '.join(missing)}:\n{self.log()}")

    def log(self):
        with open(self.sway_log, encoding="utf-8", errors="replace") as file:
            return file.read()[-3000:]

    # --- running programs as the test user -------------------------------------------------------

    def _as_user(self, args, env):
        self._hand_over_home()
        assignments = [f"{name}={value}" for name, value in env.items()]
        # setpriv, unlike runuser, stays no parent of the program: signals and exit status are its own.
        return ["setpriv", f"--reuid={self.user.pw_uid}", f"--regid={self.user.pw_gid}", "--init-groups",
                "--", "env", "-i", *assignments, *map(str, args)]

    def run(self, *args, check=True, timeout=30, input=None):
        """Runs a program in the session to completion; returns its CompletedProcess (text)."""
        result = subprocess.run(self._as_user(args, self.env), capture_output=True, text=True,
                                timeout=timeout, input=input)
        if check and result.returncode != 0:
            raise DesktopError(f"{' '.join(map(str, args))} failed ({result.returncode}): "
                               f"{result.stderr.strip()}")
        return result

    def spawn(self, *args, env=None, **popen_args):
        """Starts a program in the session and keeps it until the session closes."""
        environment = dict(self.env)
        if env:
            environment.update(env)
        process = subprocess.Popen(self._as_user(args, environment), preexec_fn=_child_setup,
                                   **popen_args)
        self._processes.append(process)
        return process

    def stop(self, process, grace=3.0):
        """Stops a program started with spawn before the session closes."""
        VirtualDesktop._stop(process, grace)
        if process in self._processes:
            self._processes.remove(process)

    def wait_for(self, predicate, timeout=5.0, interval=0.02, message=None):
        return wait_for(predicate, timeout, interval, message)

    # --- windows ---------------------------------------------------------------------------------

    # Tavrin's X windows (the HUD) on sway's Xwayland, looked at with the X tools as on VirtualDesktop.
    windows = VirtualDesktop.windows
    window_geometry = VirtualDesktop.window_geometry

    def screenshot(self, path):
        """The whole output as sway composites it (Xwayland's windows included), through grim."""
        self.run("grim", str(path))
        return path

    def swaymsg(self, *args):
        return self.run("swaymsg", *args).stdout

    def tree(self):
        return json.loads(self.swaymsg("-t", "get_tree", "--raw"))

    def views(self):
        """Every window sway manages, as (app id or X11 class, node) pairs."""
        found = []

        def visit(node):
            if node.get("type") in ("con", "floating_con") and node.get("pid"):
                key = node.get("app_id") or (node.get("window_properties") or {}).get("class")
                found.append((key, node))
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                visit(child)
        visit(self.tree())
        return found

    def count(self, app_id):
        return sum(1 for key, _ in self.views() if key == app_id)

    def focused(self):
        """The app id (or X11 class) of the focused window, or None."""
        for key, node in self.views():
            if node.get("focused"):
                return key
        return None

    def open_foot(self, app_id, count=1, timeout=15):
        """Opens a foot terminal with this app id, its `count`th; returns its process once sway shows
        its window."""
        # The test user's login shell is nologin: the terminal shows its app id and runs cat, which
        # waits for ever.
        process = self.spawn("foot", "--app-id", app_id, "sh", "-c", 'echo "$1"; exec cat', "sh", app_id,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.wait_for(lambda: self.count(app_id) >= count, timeout,
                      message=f"foot {app_id} did not appear")
        return process

    def focus(self, app_id):
        self.swaymsg(f"[app_id={app_id}] focus")
        self.wait_for(lambda: self.focused() == app_id, 3, message=f"sway did not focus {app_id}")
