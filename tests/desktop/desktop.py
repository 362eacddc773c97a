"""A private, throw-away X11 desktop for driving the real Tavrin from outside.

    with VirtualDesktop(layouts="us,de,ru") as desktop:
        tavrin = desktop.spawn(desktop.tavrin_binary, stderr=subprocess.PIPE)
        desktop.lock_group(1)

Everything runs under a temporary HOME with its own XDG folders, its own D-Bus session, Xvfb, openbox
and a tray host. Every process started here is stopped on exit, also when a test fails, is interrupted
or the Python process itself is killed (the children get SIGKILL when their parent dies).
"""

import atexit
import ctypes
import ctypes.util
import os
import shutil
import signal
import subprocess
import tempfile
import time

# Where ctest tells us the built programs are; the defaults suit a run from a build folder's PATH.
TAVRIN_BINARY = os.environ.get("TAVRIN_BINARY", "tavrin")
XKB_GROUP_BINARY = os.environ.get("TAVRIN_XKB_GROUP", "tavrin_xkb_group")

_PR_SET_PDEATHSIG = 1
_libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)


def _child_setup():
    # Own process group, so stopping a child stops whatever it started; and die with the parent, so a
    # killed test run leaves nothing behind.
    os.setsid()
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL, 0, 0, 0)


class DesktopError(RuntimeError):
    pass


# The tray hosts the harness can start, the first one installed wins: trayer is gone from Debian after
# 13, stalonetray stays. Both hold the X system tray selection, as any XEmbed tray does.
TRAY_HOSTS = {
    "trayer": ("--edge", "top", "--align", "right", "--SetDockType", "true", "--transparent", "true",
               "--height", "24"),
    "stalonetray": ("--geometry", "1x1-0+0", "--icon-size", "24", "--window-type", "dock"),
}


def tray_host():
    for name in TRAY_HOSTS:
        if shutil.which(name):
            return name
    raise DesktopError(f"no tray host installed (one of {', '.join(TRAY_HOSTS)})")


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
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= deadline:
            if callable(message):
                message = message()
            raise AssertionError(message or f"timed out after {timeout} s waiting for {predicate}")
        time.sleep(interval)


class VirtualDesktop:
    def __init__(self, layouts="us,de,ru", window_manager=True, tray=True, screen="1920x1080x24"):
        self.layouts = layouts
        self.window_manager = window_manager
        self.tray = tray
        self.screen = screen
        self.tavrin_binary = TAVRIN_BINARY
        self.xkb_group_binary = XKB_GROUP_BINARY
        self.home = None
        self.display = None
        self.x_server = None  # the Xvfb process, for tests that make it go away
        self.tray_host = None  # the tray host's program name, once started
        self.env = None
        self._root = None
        self._processes = []
        self._closed = True
        self._previous_sigterm = None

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
            self._start_x()
            self._start_dbus()
            if self.window_manager:
                self._start_window_manager()
            if self.tray:
                self.start_tray()
            self.set_layouts(self.layouts)
        except BaseException:
            self.close()
            raise

    def close(self):
        if self._closed:
            return
        self._closed = True
        for process in reversed(self._processes):
            self._stop(process)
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

    @staticmethod
    def _stop(process, grace=3.0):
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

    # --- start-up steps --------------------------------------------------------------------------

    def _make_home(self):
        self._root = tempfile.mkdtemp(prefix="tavrin-desktop-")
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
        env = dict(os.environ)
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XAUTHORITY",
                     "QT_QPA_PLATFORM", "SESSION_MANAGER", "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP"):
            env.pop(name, None)
        env.update(folders)
        env.update({"LC_ALL": "C.UTF-8", "LANG": "C.UTF-8", "XDG_SESSION_TYPE": "x11",
                    "NO_AT_BRIDGE": "1"})
        self.env = env

    def _start_x(self):
        read_end, write_end = os.pipe()
        try:
            # -displayfd: the server picks a free display itself and writes its number once it
            # accepts connections, so two desktops never race for one number.
            # -noreset: without it the keymap set below vanishes when its last client disconnects.
            self.x_server = self.spawn("Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen,
                                       "-noreset", "-nolisten", "tcp", pass_fds=(write_end,),
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.close(write_end)
            write_end = None
            number = self._read_line(read_end, timeout=30, what="Xvfb to start")
        finally:
            os.close(read_end)
            if write_end is not None:
                os.close(write_end)
        self.display = ":" + number
        self.env["DISPLAY"] = self.display
        wait_for(lambda: self.run("xdpyinfo", check=False).returncode == 0, timeout=10,
                 message="Xvfb does not accept connections")

    def _start_dbus(self):
        read_end, write_end = os.pipe()
        try:
            # --nofork keeps the daemon our child, so it dies with us.
            self.spawn("dbus-daemon", "--session", "--nofork", f"--print-address={write_end}",
                       pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.close(write_end)
            write_end = None
            address = self._read_line(read_end, timeout=10, what="the D-Bus session")
        finally:
            os.close(read_end)
            if write_end is not None:
                os.close(write_end)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def _start_window_manager(self):
        self.spawn("openbox", "--sm-disable", stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: "window id" in self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK",
                                                 check=False).stdout,
                 timeout=15, message="openbox did not start")

    def start_tray(self):
        """Starts the tray host (tray_host names it); start() does unless the desktop is made with
        tray=False."""
        self.tray_host = tray_host()
        self.spawn(self.tray_host, *TRAY_HOSTS[self.tray_host],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: self.selection_owner("_NET_SYSTEM_TRAY_S0"), timeout=15,
                 message="the tray host did not start")

    @staticmethod
    def _read_line(fd, timeout, what):
        deadline = time.monotonic() + timeout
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

    # --- running programs ------------------------------------------------------------------------

    def run(self, *args, check=True, timeout=30, input=None):
        """Runs a program on this desktop to completion; returns its CompletedProcess (text)."""
        result = subprocess.run([str(a) for a in args], env=self.env, capture_output=True,
                                text=True, timeout=timeout, input=input)
        if check and result.returncode != 0:
            raise DesktopError(f"{' '.join(map(str, args))} failed ({result.returncode}): "
                               f"{result.stderr.strip()}")
        return result

    def spawn(self, *args, env=None, **popen_args):
        """Starts a program on this desktop and keeps it until the desktop closes."""
        environment = dict(self.env if self.env is not None else os.environ)
        if env:
            environment.update(env)
        process = subprocess.Popen([str(a) for a in args], env=environment,
                                   preexec_fn=_child_setup, **popen_args)
        self._processes.append(process)
        return process

    def stop(self, process, grace=3.0):
        """Stops a program started with spawn before the desktop closes."""
        self._stop(process, grace)
        if process in self._processes:
            self._processes.remove(process)

    # --- looking and acting ----------------------------------------------------------------------

    def screenshot(self, path, area=None):
        """Saves the screen, or the part `area` = (x, y, width, height) of it, as `path`."""
        crop = ["-crop", "{2}x{3}+{0}+{1}".format(*area), "+repage"] if area else []
        self.run("import", "-display", self.display, "-window", "root", *crop, str(path))
        return path

    def set_layouts(self, layouts):
        self.run("setxkbmap", "-layout", layouts)

    def lock_group(self, group):
        """Locks XKB group `group` (0-based), as a layout switcher does."""
        self.run(self.xkb_group_binary, str(group))

    def current_group(self):
        return int(self.run(self.xkb_group_binary).stdout)

    def active_window(self):
        result = self.run("xdotool", "getactivewindow", check=False)
        return int(result.stdout) if result.returncode == 0 and result.stdout.strip() else None

    def activate(self, window_id):
        self.run("xdotool", "windowactivate", "--sync", str(window_id))

    def windows(self, class_name=None, name=None, pid=None, visible_only=True):
        """Ids of the windows whose WM_CLASS class or title (one of them, as a whole string) matches,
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

    def open_xterm(self, class_name, timeout=15):
        """Opens `xterm -class <class_name>` and returns its window id once it is mapped."""
        before = set(self.windows(class_name=class_name, visible_only=False))
        self.spawn("xterm", "-class", class_name, "-title", class_name,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def new_mapped_window():
            fresh = [w for w in self.windows(class_name=class_name) if w not in before]
            return fresh[0] if fresh else None
        return wait_for(new_mapped_window, timeout, message=f"xterm {class_name} did not appear")

    def window_geometry(self, window_id):
        """(x, y, width, height, mapped) of a window, from xwininfo."""
        info = self.run("xwininfo", "-id", str(window_id)).stdout
        fields = {}
        for line in info.splitlines():
            key, _, value = line.strip().partition(":")
            fields[key] = value.strip()
        return (int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"]),
                int(fields["Width"]), int(fields["Height"]),
                fields.get("Map State") == "IsViewable")

    def wait_for(self, predicate, timeout=5.0, interval=0.02, message=None):
        return wait_for(predicate, timeout, interval, message)

    def selection_owner(self, selection):
        """The window owning an X selection (e.g. the tray's), or 0."""
        xlib = _xlib()
        display = xlib.XOpenDisplay(self.display.encode())
        if not display:
            return 0
        try:
            atom = xlib.XInternAtom(display, selection.encode(), False)
            return xlib.XGetSelectionOwner(display, atom)
        finally:
            xlib.XCloseDisplay(display)


_xlib_handle = None


def _xlib():
    global _xlib_handle
    if _xlib_handle is None:
        library = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        library.XOpenDisplay.restype = ctypes.c_void_p
        library.XOpenDisplay.argtypes = [ctypes.c_char_p]
        library.XInternAtom.restype = ctypes.c_ulong
        library.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        library.XGetSelectionOwner.restype = ctypes.c_ulong
        library.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        library.XCloseDisplay.argtypes = [ctypes.c_void_p]
        _xlib_handle = library
    return _xlib_handle
