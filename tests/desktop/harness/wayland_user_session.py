"""What the wlroots-style sessions (sway, labwc, Hyprland) share: they run headless as an unprivileged
test user, their windows are foot terminals with made-up app ids, IBus carries the input methods, and
Tavrin follows them through wlr-foreign-toplevel.

sway refuses to run as root, and Tavrin must reach the compositor's Wayland socket, so everything here
runs as an unprivileged test user (created when missing, switched to with setpriv) with a private HOME,
runtime folder and D-Bus session; files the test writes into that HOME are handed to the user before
each program starts. The compositor starts Xwayland for the X11 side of Tavrin (its HUD and windows).

A subclass writes the compositor's configuration and command line (`_compositor_command`); the
configuration runs ENV_DUMP at start, which writes the compositor's environment (WAYLAND_DISPLAY,
DISPLAY, ...) into the home, where `_start_session` reads it.
"""

import os
import pwd
import subprocess

from input_method_daemons import IBus
from session import TIME_SCALE, DesktopError, Session, ensure_x11_socket_folder, wait_for

TEST_USER = "tavrin-test"
OUTPUT_WIDTH, OUTPUT_HEIGHT = 1920, 1080
# The command a compositor's configuration runs at start: its environment, into the home.
ENV_DUMP = "env > \"$HOME/session.env.part\" && mv \"$HOME/session.env.part\" \"$HOME/session.env\""
# The IBus engines the scenarios switch between (Tavrin takes their names from IBus).
IBUS_SOURCES = (("English (US)", "xkb:us::eng"), ("简体拼音", "libpinyin"), ("Russian", "xkb:ru::rus"))


def ensure_test_user():
    """The unprivileged user the session runs as, created on first use; its pwd entry."""
    try:
        return pwd.getpwnam(TEST_USER)
    except KeyError:
        subprocess.run(["useradd", "--system", "--no-create-home", "--shell", "/usr/sbin/nologin",
                        TEST_USER], check=True, capture_output=True)
        return pwd.getpwnam(TEST_USER)


class TestUserSession(Session):
    needs_root = True
    announcement = r"Session: wlroots \(Wayland\): applications via foreign-toplevel"
    sources = IBUS_SOURCES
    restore_timeout = 3.0
    cannot_press_caps_lock = ("Tavrin reads Caps Lock from the keyboards' LEDs (/sys/class/leds) in a wlroots "
                              "session, and a headless compositor has no keyboard")
    # What the session's programs see of the compositor's environment (WAYLAND_DISPLAY first).
    session_variables = ("WAYLAND_DISPLAY", "DISPLAY")
    start_timeout = 30.0

    def __init__(self):
        super().__init__()
        self.user = None
        self.compositor = None
        self.compositor_log = None
        self.ibus = None

    # --- start-up ----------------------------------------------------------------------------------

    def start(self):
        if os.geteuid() != 0:
            raise DesktopError(f"the {self.name} session needs root to run its programs as the test user")
        self.user = ensure_test_user()
        super().start()

    def _base_environment(self):
        # The sanitizers' settings of the test run hold for the programs it starts here too.
        sanitizers = {name: os.environ[name] for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS")
                      if name in os.environ}
        return {"PATH": os.environ.get("PATH", "/usr/local/bin:/usr/bin:/bin"),
                "USER": self.user.pw_name, "LOGNAME": self.user.pw_name, **sanitizers}

    def _session_environment(self):
        return {"XDG_SESSION_TYPE": "wayland", "XDG_CURRENT_DESKTOP": self.name}

    def _make_home(self):
        super()._make_home()
        os.chmod(self._root, 0o755)  # the test user must reach its home inside

    def _compositor_command(self):
        """Writes the compositor's configuration; returns (command line, extra environment)."""
        raise NotImplementedError

    def _start_session(self):
        ensure_x11_socket_folder()  # Xwayland, running as the test user, binds its socket there
        command, environment = self._compositor_command()
        self.compositor_log = os.path.join(self.home, f"{self.name}.log")
        with open(self.compositor_log, "ab") as log:
            self.compositor = self.spawn(*command, env=environment, stdout=log, stderr=subprocess.STDOUT)
        environment_file = os.path.join(self.home, "session.env")

        def started():
            if self.compositor.poll() is not None:
                raise DesktopError(f"{self.name} exited with {self.compositor.returncode}; its log:\n"
                                   f"{self.log()}")
            return os.path.exists(environment_file)
        wait_for(started, timeout=self.start_timeout, interval=0.05,
                 message=lambda: f"{self.name} did not start:\n{self.log()}")
        with open(environment_file, encoding="utf-8") as file:
            for line in file:
                name, _, value = line.rstrip("\n").partition("=")
                if name in self.session_variables:
                    self.env[name] = value
        missing = [name for name in self.session_variables if name not in self.env]
        if missing:
            raise DesktopError(f"{self.name}'s environment lacks {', '.join(missing)}:\n{self.log()}")
        self.wayland_display = self.env["WAYLAND_DISPLAY"]
        self.display = self.env["DISPLAY"]

    def log(self):
        return self.log_tail(self.compositor_log)

    # --- running programs as the test user -------------------------------------------------------

    def _hand_over_home(self):
        """Gives the test user whatever the test wrote into the session's folders."""
        uid, gid = self.user.pw_uid, self.user.pw_gid
        for folder, subfolders, files in os.walk(self._root):
            for path in [folder] + [os.path.join(folder, name) for name in subfolders + files]:
                try:
                    if os.lstat(path).st_uid != uid:
                        os.lchown(path, uid, gid)
                except FileNotFoundError:
                    pass  # a running Tavrin's save file, renamed into place meanwhile

    def _command(self, args, env):
        self._hand_over_home()
        assignments = [f"{name}={value}" for name, value in env.items()]
        # setpriv, unlike runuser, stays no parent of the program: signals and exit status are its own.
        return (["setpriv", f"--reuid={self.user.pw_uid}", f"--regid={self.user.pw_gid}", "--init-groups",
                 "--", "env", "-i", *assignments, *map(str, args)], None)

    # --- the shared actions ----------------------------------------------------------------------

    def open_app(self, app_id, timeout=15):
        """Opens a foot terminal with this app id; returns its process once the compositor shows its
        window."""
        before = self.count(app_id)
        # The test user's login shell is nologin: the terminal shows its app id and runs cat, which
        # waits for ever.
        process = self.spawn("foot", "--app-id", app_id, "sh", "-c", 'echo "$1"; exec cat', "sh", app_id,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.wait_for(lambda: self.count(app_id) > before, timeout,
                      message=lambda: f"foot {app_id} did not appear; {self.name}'s log:\n{self.log()}")
        return process

    def activate(self, app_id):
        self._focus(app_id)
        self.wait_for(lambda: self.focused() == app_id, 3,
                      message=lambda: f"{self.name} did not focus {app_id}; {self.focused()} has the focus")

    def count(self, app_id):
        """How many windows of `app_id` the compositor manages."""
        raise NotImplementedError

    def focused(self):
        """The app id of the focused window, or None."""
        raise NotImplementedError

    def _focus(self, app_id):
        raise NotImplementedError

    def prepare_sources(self):
        """IBus with the engines of `sources`, English in effect: on wlroots Tavrin switches input
        methods only (no layouts of the compositor's). In an emulated machine each engine is started
        once first: starting its process there takes longer than Tavrin waits for IBus's answer."""
        self.ibus = IBus(self, engines=[source_id for _, source_id in self.sources])
        self.ibus.start()
        if TIME_SCALE > 1:
            for index in range(1, len(self.sources)):
                self.switch_source(index)
                self.wait_for_source(index)
        self.switch_source(0)
        self.wait_for_source(0)

    def switch_source(self, index):
        self.ibus.switch_to(self.sources[index][1])

    def current_source(self):
        current = self.ibus.current()
        ids = [source_id for _, source_id in self.sources]
        return ids.index(current) if current in ids else None

    def screenshot(self, path):
        """The whole output as the compositor composites it (Xwayland's windows included), through grim
        (wlr-screencopy)."""
        self.run("grim", str(path))
        return path

    def available_area(self):
        """The output, as big as Xwayland's root window (no panels run)."""
        x, y, width, height, _ = self.window_geometry("root")
        return (x, y, width, height)


class ForeignToplevelSession(TestUserSession):
    """A session whose windows are found and focused through wlr-foreign-toplevel with wlrctl, as a
    task bar does."""

    def _toplevels(self, *matches):
        result = self.run("wlrctl", "toplevel", "list", *matches, check=False)
        return [line for line in result.stdout.splitlines() if line.strip()]

    def count(self, app_id):
        return sum(1 for line in self._toplevels(f"app_id:{app_id}") if line.split(":", 1)[0] == app_id)

    def focused(self):
        lines = self._toplevels("state:focused")
        return lines[0].split(":", 1)[0] if lines else None

    def _focus(self, app_id):
        self.run("wlrctl", "toplevel", "focus", f"app_id:{app_id}")

