#!/usr/bin/env python3
"""Tavrin's speed and weight in a Wayland desktop of the test harness, KDE Plasma (a headless KWin with
Xwayland, tests/desktop/sessions/kwin_session.py), GNOME Shell (headless, with Tavrin's extension,
tests/desktop/sessions/gnome_session.py) or sway (headless, its own layouts on a virtual keyboard,
tests/desktop/sessions/sway_session.py), against the bare tray program on the same Xwayland.

    python3 bench/desktop/measure_session.py --session kwin|gnome|sway [--build-dir build/release] [--runs 3]
                                             [--seconds 30] [--switches 20] [--activations 20] [--json FILE]
    python3 bench/desktop/measure_session.py --compare FILE...

Each run starts a fresh session and prints one block: Tavrin's version and the session line it printed,
the compositor's and Xwayland's versions; the time from a switch of the input source from outside (KWin's
org.kde.keyboard setLayout, or ActivateInputSource of Tavrin's Shell extension; the clock starts as the
call is sent, by dbus-monitor's clock) to the HUD painted, split into the compositor's share (the call to
its announcement of the change) and the rest (the announcement to the HUD painted). What "painted" is
depends on where the HUD is: on GNOME Shell's stage (Tavrin's extension), the end of the first stage
paint that held the new HUD image (the test helper's HudPainted, sent from the stage's after-paint); on
KWin's layer-shell overlay, the compositor's frame callback for the HUD's surface as Tavrin receives it
(KWin sends it once it has drawn a frame holding the new buffer; read from Tavrin's WAYLAND_DEBUG=client
output, so Tavrin runs the switches again with that set); in an X window on Xwayland, the window's
pixels read back by bench_hud_latency. The
time from an activation (the compositor's report reaching Tavrin: the KWin script's WindowActivated
call, the extension's FocusChanged signal) to Tavrin's call that selects the application's source and
to the compositor announcing the change; idle CPU and peak resident memory of Tavrin and of the
baseline. The bus messages are timed by dbus-monitor. Every figure carries the load average (1 min)
at the end of its phase, as other work on the machine shows in it. Budgets: switch to HUD painted under 10 ms
at the median in an X window, on an overlay one compositor frame (60 Hz) and 3 ms of Tavrin's own, of which
Tavrin's share (the change to ShowHud) 3 ms; activation to the select call under 100 ms at the 95th
percentile (the policy's own 0.06 s wait included).

sway tells nothing on the bus: there the benchmark is a client of sway's IPC itself. It sends the switches
(`input type:keyboard xkb_switch_layout N`) and the activations (`[app_id=…] focus`) over one connection
and hears sway's `input` and `window` events on another, as Tavrin hears them, each stamped with the wall
clock as it arrives. Tavrin's own share of a switch is the `xkb_layout` event to its commit of the HUD's
new buffer on its layer surface (WAYLAND_DEBUG=client), budget 3 ms at the median and the 95th percentile;
an activation is sway's `focus` event to the `xkb_layout` event of the restore it brought, budget 70 ms at
the median (0.06 s of it the policy's wait).

--json FILE writes the runs' figures; --compare prints such files of several desktops side by side. A
run the session fails is reported and the next one starts; the exit status is 1 when any failed.
"""

import argparse
import json
import os
import re
import socket
import statistics
import struct
import subprocess
import sys
import time
from dataclasses import dataclass

HERE = os.path.dirname(os.path.abspath(__file__))
# The desktop tests' harness, sessions and cases, imported by module name as ctest's PYTHONPATH has them.
sys.path[:0] = [os.path.join(HERE, "..", "..", "tests", "desktop", folder)
                 for folder in ("harness", "sessions", "cases")]

from measure import (BOOSTED_NICENESS, BusMonitor, intervals, measure_idle, percentile,  # noqa: E402
                     raise_priority, since_last)

# The applications that come to the front in turn, each with the source it keeps: English, German.
APPLICATIONS = (("Bar", 0), ("Foo", 1))
HUD_DURATION = 1  # s, the shortest the settings offer: the watcher waits for each HUD to hide
SWITCH_BUDGET_MS = 10
OWN_BUDGET_MS = 3.0
OVERLAY_BUDGET_MS = 1000 / 60 + OWN_BUDGET_MS
ACTIVATION_BUDGET_MS = 100
RESTORE_BUDGET_MS = 70


@dataclass(frozen=True)
class BusMember:
    kind: str  # "method_call" or "signal"
    interface: str
    member: str

    def rule(self):
        return f"type='{self.kind}',interface='{self.interface}',member='{self.member}'"


@dataclass(frozen=True)
class Desktop:
    """What the benchmark watches and calls in one kind of session."""
    report: BusMember  # an activation, as it reaches Tavrin
    select: BusMember  # a call that selects a source by its index (uint32), Tavrin's and the benchmark's
    selector: tuple  # the bus name and object path that take `select`
    change: BusMember  # the compositor announcing the source in effect
    # The compositor telling, with the wall clock in microseconds, that it painted the HUD on its stage;
    # None where only Tavrin's frame callbacks tell it.
    painted: BusMember | None
    # Tavrin handing the HUD's image to the compositor, where that is a bus call.
    show: BusMember | None

    def rules(self):
        return [member.rule() for member in (self.report, self.select, self.change, self.painted, self.show)
                if member]

    def switch_call(self):
        """bench_hud_latency's --dbus arguments."""
        return [*self.selector, self.select.interface, self.select.member]


KEYBOARD_LAYOUTS = "org.kde.KeyboardLayouts"
TAVRIN_SHELL = "app.tavrin.Tavrin.Shell1"
DESKTOPS = {
    "kwin": Desktop(report=BusMember("method_call", "app.tavrin.Tavrin.KWin1", "WindowActivated"),
                    select=BusMember("method_call", KEYBOARD_LAYOUTS, "setLayout"),
                    selector=("org.kde.keyboard", "/Layouts"),
                    change=BusMember("signal", KEYBOARD_LAYOUTS, "layoutChanged"),
                    painted=None, show=None),
    "gnome": Desktop(report=BusMember("signal", TAVRIN_SHELL, "FocusChanged"),
                     select=BusMember("method_call", TAVRIN_SHELL, "ActivateInputSource"),
                     selector=("org.gnome.Shell", "/app/tavrin/Tavrin/Shell"),
                     change=BusMember("signal", TAVRIN_SHELL, "CurrentInputSourceChanged"),
                     painted=BusMember("signal", "app.tavrin.TestHelper", "HudPainted"),
                     show=BusMember("method_call", TAVRIN_SHELL, "ShowHud")),
}

# (key in the JSON, label): timings in ms, as median, p95 and count.
TIMINGS = (
    ("switch_to_hud_painted", "switch to HUD painted"),
    ("switch_to_hud_mapped", "switch to HUD window mapped"),
    ("switch_to_change", "switch to change announced"),
    ("change_to_hud_painted", "change announced to HUD painted"),
    ("change_to_hud_committed", "change announced to the HUD's buffer committed"),
    ("change_to_hud_committed_own", "  the same less the wait for the compositor's configure"),
    ("change_to_show", "change announced to Tavrin's ShowHud call"),
    ("show_to_hud_painted", "ShowHud call to HUD painted"),
    ("show_to_paint_start", "ShowHud call to the start of that paint"),
    ("paint", "the stage's paint that held the HUD"),
    ("activation_to_select", "activation to select call"),
    ("activation_to_change", "activation to change announced"),
)
AMOUNTS = (
    ("idle_cpu_percent", "idle CPU", "{:.3f} %"),
    ("peak_rss_mib", "peak RSS", "{:.1f} MiB"),
)


def load_average():
    return round(os.getloadavg()[0], 2)


def timing(values):
    """Median, 95th percentile and count of `values` (ms), with the load average now."""
    return {"median": round(statistics.median(values), 2) if values else None,
            "p95": round(percentile(values, 0.95), 2) if values else None,
            "count": len(values), "load": load_average()}


# --- the build and the harness -------------------------------------------------------------------

# What the runs start, besides what the harness needs: (path in the build, CMake target).
BENCH_PROGRAMS = ((("src", "app", "tavrin"), "tavrin"),
                  (("bench", "desktop", "bench_baseline_tray"), "bench_baseline_tray"),
                  (("bench", "desktop", "bench_hud_latency"), "bench_hud_latency"),
                  (("tests", "desktop", "tavrin_wayland_window"), "tavrin_wayland_window"),
                  (("tests", "desktop", "tavrin_virtual_keyboard"), "tavrin_virtual_keyboard"))


def missing_programs(build):
    return [target for path, target in BENCH_PROGRAMS if not os.access(os.path.join(build, *path), os.X_OK)]


def harness_environment(build):
    """Where the harness finds the built programs, as ctest tells it (TavrinDesktopTest.cmake)."""
    programs = {
        "TAVRIN_BINARY": ("src", "app", "tavrin"),
        "TAVRIN_XKB_GROUP": ("tests", "desktop", "tavrin_xkb_group"),
        "TAVRIN_WAYLAND_WINDOW": ("tests", "desktop", "tavrin_wayland_window"),
        "TAVRIN_KWIN_FAKE_KEY": ("tests", "desktop", "tavrin_kwin_fake_key"),
        "TAVRIN_VIRTUAL_KEYBOARD": ("tests", "desktop", "tavrin_virtual_keyboard"),
    }
    environment = {name: os.path.join(build, *path) for name, path in programs.items()}
    # The extension in the form the build chose for the installed Shell.
    with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8") as cache:
        found = re.search(r"^TAVRIN_GNOME_EXTENSION_DIR:INTERNAL=(.*)$", cache.read(), re.MULTILINE)
    if found:
        environment["TAVRIN_GNOME_EXTENSION"] = found.group(1)
    return environment


def compositor_version(session):
    if session.name == "gnome":
        return session.run("gnome-shell", "--version").stdout.strip()
    if session.name == "sway":
        return session.run("sway", "--version").stdout.strip()
    return "KWin " + ".".join(map(str, session.kwin_version()))


def xwayland_version(session):
    """That of the Xwayland which paints the HUD."""
    found = re.search(r"Version ([\d.]+)", session.run("Xwayland", "-version", check=False).stderr)
    return f"Xwayland {found.group(1) if found else '(version unknown)'}"


# --- the measurements ----------------------------------------------------------------------------

def measure_activations(session, desktop, tavrin, rounds):
    """Bar and Foo in front in turn, each getting its source back; the milliseconds from each
    activation's report to Tavrin's select call and to the change announced, and the activations whose
    source did not come back (Tavrin's log of each is printed)."""
    missed = 0
    with BusMonitor(session, "activations", ["--session"], desktop.rules()) as monitor:
        for round_number in range(rounds):
            application, source = APPLICATIONS[round_number % 2]
            mark = len(tavrin.log())
            session.activate(application)
            try:
                session.wait_for_source(source)
                tavrin.wait_for_log(rf"Restored {application}, ", start=mark)
            except AssertionError as error:
                missed += 1
                print(f"activation {round_number} of {application}: {error}; Tavrin's log:\n{tavrin.log()[mark:]}",
                      file=sys.stderr)
            time.sleep(0.3)  # the next activation comes as a user's would, after this one has settled
    to_select, to_change = intervals(monitor.messages(), desktop.report.member, desktop.select.member,
                                     desktop.change.member)
    return to_select, to_change, missed


# libwayland's WAYLAND_DEBUG lines: "[<stamp>] [ -> ]<interface>@<id>.<message>(<arguments>)". The stamp is
# the wall clock: up to 1.24 "<ms>.<µs>" of the microseconds modulo 2**32, from 1.26 the time of day (UTC)
# "<h>:<min>:<s>.<µs>"; 1.26 also writes "#" for "@", and either may add a queue's name.
WAYLAND_MESSAGE = re.compile(r"^\[\s*(?:(\d+)\.(\d{3})|(\d\d):(\d\d):(\d\d)\.(\d{6}))\]\s.*?"
                             r"(\w+)[@#](\d+)\.(\w+)\((.*)\)\s*$")
DAY = 86400 * 10 ** 6  # µs


def wayland_moment(found):
    """A WAYLAND_DEBUG line's stamp: (µs, the modulus they are taken to)."""
    if found[1] is not None:
        return int(found[1]) * 1000 + int(found[2]), 2 ** 32
    hours, minutes, seconds, micros = (int(found[group]) for group in range(3, 7))
    return ((hours * 60 + minutes) * 60 + seconds) * 10 ** 6 + micros, DAY


def overlay_frames(log):
    """The moments Tavrin was told by the compositor that a frame holding its layer surface was drawn
    (the done of a frame callback asked for on a layer surface), as µs modulo the stamps' modulus, and
    that modulus."""
    surfaces, callbacks, moments, modulus = set(), set(), [], DAY
    for line in log.splitlines():
        found = WAYLAND_MESSAGE.match(line)
        if not found:
            continue
        moment, modulus = wayland_moment(found)
        interface, number, message, arguments = found[7], found[8], found[9], found[10]
        if message == "get_layer_surface":
            surfaces.update(re.findall(r"wl_surface[@#](\d+)", arguments))
        elif interface == "wl_surface" and message == "frame" and number in surfaces:
            callbacks.update(re.findall(r"wl_callback[@#](\d+)", arguments))
        elif interface == "wl_surface" and message == "destroy":
            surfaces.discard(number)
        elif interface == "wl_callback" and message == "done" and number in callbacks:
            callbacks.discard(number)
            moments.append(moment)
    return moments, modulus


def painted_signals(monitor, member):
    """The wall-clock moments (µs, modulo a day like the other moments) that `member` signals carried, the
    end and the start of the paint, from dbus-monitor's log: ([end...], [start...])."""
    ends, starts, pending = [], [], 0
    with open(monitor.path) as lines:
        for line in lines:
            if line.startswith("signal ") and f"member={member}" in line:
                pending = 2
            elif pending and line.strip().startswith("int64 "):
                (ends if pending == 2 else starts).append(int(line.split()[1]) % DAY)
                pending -= 1
    return ends, starts


def following(starts, ends, modulus, within=1.0):
    """Milliseconds from each of `starts` to the first of `ends` after it, within `within` seconds; both
    in µs modulo `modulus`."""
    found = []
    for start in starts:
        after = [(end - start) % modulus for end in ends if (end - start) % modulus < within * 1e6]
        if after:
            found.append(min(after) / 1000)
    return found


def measure_overlay_switches(session, desktop, tavrin, switches):
    """Alternates the first two sources from outside while Tavrin shows the HUD on the compositor's
    overlay; each switch comes once the last HUD has hidden. The first is left out, as in measure_switches."""
    session.switch_source(0)
    session.wait_for_source(0)
    time.sleep(HUD_DURATION + 0.5)
    mark = len(tavrin.log())
    with BusMonitor(session, "overlay-switches", ["--session"], desktop.rules()) as monitor:
        for number in range(switches + 1):
            session.switch_source((number + 1) % 2)
            session.wait_for_source((number + 1) % 2)
            time.sleep(HUD_DURATION + 0.5)
    messages = list(monitor.messages())
    if desktop.painted:
        (painted, paint_started), modulus = painted_signals(monitor, desktop.painted.member), DAY
    else:
        (painted, modulus), paint_started = overlay_frames(tavrin.log()[mark:]), []

    def moments(member):
        return [int(moment * 1e6) % modulus for name, moment in messages if name == member][1:]

    selects, changes = moments(desktop.select.member), moments(desktop.change.member)
    shows = moments(desktop.show.member) if desktop.show else []
    (in_compositor,) = intervals(messages, desktop.select.member, desktop.change.member)
    return {"switch_to_hud_painted": timing(following(selects, painted, modulus)),
            "switch_to_hud_mapped": timing([]),
            "switch_to_change": timing(in_compositor[1:]),
            "change_to_hud_painted": timing(following(changes, painted, modulus)),
            "change_to_hud_committed": timing([]), "change_to_hud_committed_own": timing([]),
            "change_to_show": timing(following(changes, shows, modulus)),
            "show_to_hud_painted": timing(following(shows, painted, modulus)),
            "show_to_paint_start": timing(following(shows, paint_started, modulus)),
            "paint": timing([(end - start) % modulus / 1000 for end, start in zip(painted, paint_started)])}


def measure_switches(session, desktop, latency_binary, switches, niceness):
    """Alternates the first two sources and watches the HUD's own window (rootless Xwayland has no root
    window to read). One extra switch: the first show creates the window and is not what a user waits
    for later."""
    # The watcher takes the XKB group it reads for the source in effect: 0 now, whether Xwayland
    # follows the session's layout or never had the keyboard and kept its first group.
    session.switch_source(0)
    session.wait_for_source(0)
    command = ["nice", "-n", str(niceness), latency_binary] if niceness else [latency_binary]
    with BusMonitor(session, "switches", ["--session"], desktop.rules()) as monitor:
        result = session.run(*command, switches + 1, 2, "--window", "--dbus", *desktop.switch_call(),
                             timeout=switches * 15 + 30)
    # Each line: to the HUD painted, to its window mapped (ms), the wall-clock time it was seen painted.
    rows = [[float(column) for column in line.split()] for line in result.stdout.splitlines()][1:]
    changes = [moment for member, moment in monitor.messages() if member == desktop.change.member]
    (in_compositor,) = intervals(monitor.messages(), desktop.select.member, desktop.change.member)
    return {"switch_to_hud_painted": timing([row[0] for row in rows]),
            "switch_to_hud_mapped": timing([row[1] for row in rows]),
            "switch_to_change": timing(in_compositor[1:]),
            "change_to_hud_painted": timing(since_last(changes, rows)),
            "change_to_hud_committed": timing([]), "change_to_hud_committed_own": timing([]),
            "change_to_show": timing([]), "show_to_hud_painted": timing([]),
            "show_to_paint_start": timing([]), "paint": timing([])}


# --- sway: its IPC instead of the bus ---------------------------------------------------------------

class SwayEvents:
    """A client of sway's IPC: `command` sends on one connection and returns the wall clock (µs) it was
    sent at; sway's `input` and `window` events are heard by sway_events.py, a process of its own at the
    desktop's raised priority, which reads the clock as each arrives. The µs are taken modulo `modulus`, as
    Tavrin's WAYLAND_DEBUG stamps are."""

    MAGIC = b"i3-ipc"
    COMMAND = 0
    INPUT, WINDOW = 0x80000000 | 21, 0x80000000 | 3

    def __init__(self, session, modulus):
        self.session = session
        self.path = session.env["SWAYSOCK"]
        self.modulus = modulus
        self.log = os.path.join(session.home, f"sway-events-{time.monotonic_ns()}.log")

    def __enter__(self):
        with open(self.log, "w") as out:
            self._listener = subprocess.Popen([sys.executable, os.path.join(HERE, "sway_events.py"), self.path],
                                              stdout=out, preexec_fn=lambda: os.nice(BOOSTED_NICENESS)
                                              if os.geteuid() == 0 else None)
        self.session.wait_for(lambda: open(self.log).read().startswith("subscribed"), timeout=5,
                              message="sway_events.py did not subscribe to sway's events")
        self._commands = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self._commands.connect(self.path)
        return self

    def __exit__(self, *exc):
        self._commands.close()
        time.sleep(0.2)  # the last events reach the listener
        self._listener.terminate()
        self._listener.wait(5)
        return False

    def command(self, text):
        payload = text.encode()
        sent = time.time_ns() // 1000 % self.modulus
        self._commands.sendall(self.MAGIC + struct.pack("=II", len(payload), self.COMMAND) + payload)
        header = self._exactly(14)
        length, _ = struct.unpack("=II", header[6:])
        reply = json.loads(self._exactly(length))
        if not all(result.get("success") for result in reply):
            raise AssertionError(f"sway refused {text!r}: {reply}")
        return sent

    def moments(self, kind, change):
        found = []
        with open(self.log) as lines:
            for line in lines:
                fields = line.split()
                if len(fields) == 3 and fields[1] == str(kind) and fields[2] == change:
                    found.append(int(fields[0]) % self.modulus)
        return found

    def _exactly(self, size):
        data = b""
        while len(data) < size:
            chunk = self._commands.recv(size - len(data))
            if not chunk:
                raise EOFError("sway closed its IPC")
            data += chunk
        return data


def overlay_commits(log):
    """Each time Tavrin committed a new buffer on its layer surface (a commit after an attach), from its
    WAYLAND_DEBUG=client log: (the moment, as µs modulo the stamps' modulus; the µs it waited before for
    the compositor's first configure of that layer surface, which the protocol makes it wait for)."""
    surfaces, attached, commits = {}, set(), []  # surfaces: wl_surface -> (layer surface, waiting since)
    configured = {}  # layer surface -> the µs waited for its first configure
    for line in log.splitlines():
        found = WAYLAND_MESSAGE.match(line)
        if not found:
            continue
        moment, modulus = wayland_moment(found)
        interface, number, message, arguments = found[7], found[8], found[9], found[10]
        if message == "get_layer_surface":
            layer = re.search(r"zwlr_layer_surface_v1[@#](\d+)", arguments).group(1)
            for surface in re.findall(r"wl_surface[@#](\d+)", arguments):
                surfaces[surface] = (layer, None)
        elif interface == "wl_surface" and number in surfaces:
            layer, since = surfaces[number]
            if message == "attach" and not arguments.startswith("nil"):
                attached.add(number)
            elif message == "commit" and number in attached:
                attached.discard(number)
                commits.append((moment, configured.get(layer, 0)))
            elif message == "commit" and since is None and layer not in configured:
                surfaces[number] = (layer, moment)
        elif interface == "zwlr_layer_surface_v1" and message == "configure" and number not in configured:
            since = next((since for layer, since in surfaces.values() if layer == number), None)
            configured[number] = (moment - since) % modulus if since is not None else 0
    return commits


def wayland_modulus(session):
    """The modulus of libwayland's WAYLAND_DEBUG stamps in the session: a day from 1.26 on, else 2**32."""
    found = re.search(r"(\d+)\.(\d+)", session.run("pkg-config", "--modversion", "wayland-client",
                                                   check=False).stdout)
    version = tuple(map(int, found.groups())) if found else (1, 21)
    return DAY if version >= (1, 26) else 2 ** 32


def measure_sway_activations(session, tavrin, rounds, modulus):
    """As measure_activations, with sway's events: from each `focus` event to the first `xkb_layout`
    event after it (Tavrin's restore) in ms; and the activations whose source did not come back."""
    missed = 0
    with SwayEvents(session, modulus) as sway:
        for round_number in range(rounds):
            application, source = APPLICATIONS[round_number % 2]
            mark = len(tavrin.log())
            sway.command(f"[app_id={application}] focus")
            try:
                session.wait_for_source(source)
                tavrin.wait_for_log(rf"Restored {application}, ", start=mark)
            except AssertionError as error:
                missed += 1
                print(f"activation {round_number} of {application}: {error}; Tavrin's log:\n{tavrin.log()[mark:]}",
                      file=sys.stderr)
            time.sleep(0.3)
        focus, layouts = sway.moments(SwayEvents.WINDOW, "focus"), sway.moments(SwayEvents.INPUT, "xkb_layout")
    return following(focus, layouts, modulus), missed


def measure_sway_switches(session, tavrin, switches, modulus):
    """Alternates the first two layouts over sway's IPC while Tavrin (with WAYLAND_DEBUG=client) shows the
    HUD on sway's overlay; each switch comes once the last HUD has hidden, the first is left out."""
    session.switch_source(0)
    session.wait_for_source(0)
    time.sleep(HUD_DURATION + 0.5)
    mark = len(tavrin.log())
    sent = []
    with SwayEvents(session, modulus) as sway:
        for number in range(switches + 1):
            sent.append(sway.command(f"input type:keyboard xkb_switch_layout {(number + 1) % 2}"))
            session.wait_for_source((number + 1) % 2)
            time.sleep(HUD_DURATION + 0.5)
        changes = sway.moments(SwayEvents.INPUT, "xkb_layout")
    log = tavrin.log()[mark:]
    painted, _ = overlay_frames(log)
    commits = overlay_commits(log)
    sent, changes = sent[1:], changes[1:]
    # Tavrin's own share: the first commit of the HUD after each change, less the wait for sway's
    # configure of the new layer surface.
    own = []
    for change in changes:
        after = [((moment - change) % modulus, wait) for moment, wait in commits
                 if (moment - change) % modulus < 1e6]
        if after:
            delay, wait = min(after)
            own.append((delay - wait) / 1000)
    return {"switch_to_hud_painted": timing(following(sent, painted, modulus)),
            "switch_to_hud_mapped": timing([]),
            "switch_to_change": timing(following(sent, changes, modulus)),
            "change_to_hud_painted": timing(following(changes, painted, modulus)),
            "change_to_hud_committed": timing(following(changes, [moment for moment, _ in commits], modulus)),
            "change_to_hud_committed_own": timing(own),
            "change_to_show": timing([]), "show_to_hud_painted": timing([]),
            "show_to_paint_start": timing([]), "paint": timing([])}


def run_once(session_class, desktop, build, arguments):
    from session import DesktopError
    from tavrin_app import ENGLISH, OVERLAY_LINE, Tavrin

    baseline_binary = os.path.join(build, "bench", "desktop", "bench_baseline_tray")
    latency_binary = os.path.join(build, "bench", "desktop", "bench_hud_latency")
    session = session_class()
    # session.py read TAVRIN_BINARY when measure.py imported it, before main() set it; KWin writes
    # Tavrin's desktop entry from this as it starts.
    session.tavrin_binary = os.environ["TAVRIN_BINARY"]
    with session:
        session.prepare_sources()
        for application in ("Foo", "Bar"):  # Bar in front as Tavrin starts, which captures its source
            session.open_app(application)
        tavrin = Tavrin(session, preferences={"hudDuration": HUD_DURATION}, language=ENGLISH)
        tavrin.wait_until_ready(max(15.0, getattr(session, "ready_timeout", 0)))
        # On Xwayland, as Tavrin puts itself in a Wayland session; it needs X11 anyway.
        baseline = session.spawn(baseline_binary, env={"QT_QPA_PLATFORM": "xcb"},
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(5)  # start-up settles: fonts, the compositor's script or extension, first polls
        tavrin.assert_running()
        if baseline.poll() is not None:
            raise DesktopError(f"the baseline exited early with {baseline.returncode}")
        run = {"session": session.name,
               "tavrin": session.run(session.tavrin_binary, "--version", check=False).stdout.strip(),
               "tavrin_session": next((line for line in tavrin.output().splitlines() if line.startswith("Session: ")),
                                      "(no session line)"),
               "compositor": compositor_version(session),
               "xwayland": xwayland_version(session),
               "cpus": os.cpu_count()}

        cpu, rss = measure_idle({"tavrin": tavrin.process, "baseline": baseline}, arguments.seconds)
        idle_load = load_average()
        figures = {"idle_cpu_percent": {name: round(cpu[name], 3) for name in cpu} | {"load": idle_load},
                   "peak_rss_mib": {name: round(rss[name] / 1024, 1) for name in rss} | {"load": idle_load}}

        # Foo gets German, Bar keeps English; then each activation restores them.
        mark = len(tavrin.log())
        session.activate("Foo")
        # Once Tavrin has Foo in front, or the switch would count for Bar.
        tavrin.wait_for_log(r"Learned current source for Foo: ", start=mark)
        session.switch_source(1)
        tavrin.wait_for_log(r"Recorded user source for Foo: ", start=mark)
        if desktop is None:
            modulus = wayland_modulus(session)
            to_select, (to_change, missed) = [], measure_sway_activations(session, tavrin, arguments.activations,
                                                                          modulus)
        else:
            to_select, to_change, missed = measure_activations(session, desktop, tavrin, arguments.activations)
        figures["activation_to_select"] = timing(to_select)
        figures["activation_to_change"] = timing(to_change)

        niceness = raise_priority(session)
        if desktop is None:
            # Only Tavrin hears when it committed the HUD and when sway drew it: with libwayland telling it.
            tavrin.stop()
            tavrin = Tavrin(session, preferences={"hudDuration": HUD_DURATION}, language=ENGLISH,
                            env={"WAYLAND_DEBUG": "client"})
            tavrin.wait_until_ready(max(15.0, getattr(session, "ready_timeout", 0)))
            time.sleep(3)
            run["hud"] = "layer-shell overlay: sway's frame callback, as Tavrin receives it"
            figures.update(measure_sway_switches(session, tavrin, arguments.switches, modulus))
        elif OVERLAY_LINE.search(tavrin.log()):
            if desktop.painted is None:
                # Only Tavrin hears when KWin drew its overlay: again with libwayland telling it.
                tavrin.stop()
                tavrin = Tavrin(session, preferences={"hudDuration": HUD_DURATION}, language=ENGLISH,
                                env={"WAYLAND_DEBUG": "client"})
                tavrin.wait_until_ready(max(15.0, getattr(session, "ready_timeout", 0)))
                time.sleep(3)
                run["hud"] = "layer-shell overlay: KWin's frame callback, as Tavrin receives it"
            else:
                run["hud"] = "the Shell's stage: the end of its first paint with the HUD (after-paint)"
            figures.update(measure_overlay_switches(session, desktop, tavrin, arguments.switches))
        else:
            run["hud"] = "X window on Xwayland: its pixels read back"
            figures.update(measure_switches(session, desktop, latency_binary, arguments.switches, niceness))
        tavrin.assert_running()
    return run | {"idle_seconds": arguments.seconds, "niceness": niceness, "missed_activations": missed,
                  "activations": arguments.activations,
                  "select": desktop.select.member if desktop else "RUN_COMMAND xkb_switch_layout",
                  "change": desktop.change.member if desktop else "xkb_layout event", "figures": figures}


# --- what is printed -----------------------------------------------------------------------------

def milliseconds(value):
    return "-" if value is None else f"{value:.1f} ms"


def verdict(run, key):
    figure = run["figures"][key]
    if figure["median"] is None:
        return ""
    if key == "switch_to_hud_painted":
        budget = SWITCH_BUDGET_MS if run["hud"].startswith("X window") else OVERLAY_BUDGET_MS
        return f"budget median {budget:.1f} ms: " + ("ok" if figure["median"] < budget else "OVER")
    if key == "change_to_show":
        return f"budget median {OWN_BUDGET_MS:.0f} ms: " + ("ok" if figure["median"] < OWN_BUDGET_MS else "OVER")
    if key in ("change_to_hud_committed", "change_to_hud_committed_own"):
        within = figure["median"] <= OWN_BUDGET_MS and figure["p95"] <= OWN_BUDGET_MS
        return f"budget median and p95 {OWN_BUDGET_MS:.0f} ms: " + ("ok" if within else "OVER")
    if key == "activation_to_change" and run["session"] == "sway":
        return f"budget median {RESTORE_BUDGET_MS} ms: " + ("ok" if figure["median"] <= RESTORE_BUDGET_MS else "OVER")
    if key == "activation_to_select":
        return f"budget p95 {ACTIVATION_BUDGET_MS} ms: " + ("ok" if figure["p95"] < ACTIVATION_BUDGET_MS else "OVER")
    return ""


def label(run, key, text):
    if key.endswith("_select"):
        return f"{text} ({run['select']})"
    if key.endswith("_change") or key.startswith("change_"):
        return f"{text} ({run['change']})"
    return text


def print_block(run, number, runs):
    print(f"== {run['session']}, run {number} of {runs} ==")
    print(f"Tavrin:     {run['tavrin']}; {run['tavrin_session']}")
    print(f"compositor: {run['compositor']}, {run['xwayland']}")
    print(f"HUD painted: {run['hud']}")
    print(f"{'':58}{'median':>10}{'p95':>10}{'n':>5}{'load':>7}")
    for key, text in TIMINGS:
        figure = run["figures"][key]
        print(f"{label(run, key, text):58}{milliseconds(figure['median']):>10}{milliseconds(figure['p95']):>10}"
              f"{figure['count']:>5}{figure['load']:>7.2f}  {verdict(run, key)}".rstrip())
    print(f"{'':58}{'Tavrin':>10}{'baseline':>10}{'':5}{'load':>7}")
    for key, text, form in AMOUNTS:
        figure = run["figures"][key]
        print(f"{text:58}{form.format(figure['tavrin']):>10}{form.format(figure['baseline']):>10}{'':5}"
              f"{figure['load']:>7.2f}")
    print(f"activations whose source did not come back within 3 s: {run['missed_activations']} of "
          f"{run['activations']}; idle window {run['idle_seconds']:.0f} s; desktop at nice {run['niceness']}; "
          f"{run['cpus']} CPUs")


def compare(paths):
    """The runs of several --json files side by side: a column per run, medians/p95 (load)."""
    runs = []
    for path in paths:
        try:
            with open(path, encoding="utf-8") as file:
                runs += json.load(file)["runs"]
        except (OSError, ValueError, KeyError) as error:
            sys.exit(f"{path} holds no runs of this benchmark's --json: {error!r}")
    width, label_width = 24, 42
    for key in ("compositor", "xwayland"):
        print(f"{'':{label_width}}" + "".join(f"{run[key]:>{width}}" for run in runs))
    for key, text in TIMINGS:
        cells = []
        for run in runs:
            figure = run["figures"][key]
            cells.append("-" if figure["median"] is None else
                         f"{figure['median']:.1f}/{figure['p95']:.1f} ms ({figure['load']:.1f})")
        print(f"{text:{label_width}}" + "".join(f"{cell:>{width}}" for cell in cells))
    for key, text, form in AMOUNTS:
        for who in ("tavrin", "baseline"):
            cells = [f"{form.format(run['figures'][key][who])} ({run['figures'][key]['load']:.1f})" for run in runs]
            print(f"{text + ' ' + who:{label_width}}" + "".join(f"{cell:>{width}}" for cell in cells))
    print(f"{'missed activations':{label_width}}" + "".join(f"{run['missed_activations']:>{width}}" for run in runs))
    print("timings: median/p95 (load average); amounts: value (load average)")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--session", choices=sorted([*DESKTOPS, "sway"]))
    parser.add_argument("--build-dir", default=os.path.join(HERE, "..", "..", "build", "release"))
    parser.add_argument("--runs", type=int, default=1, help="fresh sessions, one after the other")
    parser.add_argument("--seconds", type=float, default=30, help="the idle window")
    parser.add_argument("--switches", type=int, default=20)
    parser.add_argument("--activations", type=int, default=20)
    parser.add_argument("--json", metavar="FILE", help="writes the runs' figures to FILE")
    parser.add_argument("--compare", nargs="+", metavar="FILE", help="prints --json files side by side")
    arguments = parser.parse_args()
    if arguments.compare:
        compare(arguments.compare)
        return
    if arguments.session is None:
        parser.error("--session kwin|gnome|sway is needed, unless --compare")
    build = os.path.abspath(arguments.build_dir)
    if not os.path.exists(os.path.join(build, "CMakeCache.txt")) or missing_programs(build):
        sys.exit(f"{build} lacks {', '.join(missing_programs(build)) or 'CMakeCache.txt'}: configure it and build "
                 f"at least the targets {', '.join(target for _, target in BENCH_PROGRAMS)}")
    os.environ.update(harness_environment(build))
    # After the variables above: the harness reads them at import.
    from session import DesktopError
    from sessions import session_class

    session_type = session_class(arguments.session)
    reason = session_type.unavailable()
    if reason:
        sys.exit(f"the {arguments.session} session cannot start here: {reason}")
    runs, failures = [], 0
    for number in range(1, arguments.runs + 1):
        try:
            runs.append(run_once(session_type, DESKTOPS.get(arguments.session), build, arguments))
        except (DesktopError, AssertionError, subprocess.TimeoutExpired) as error:
            # A run the session failed (a loaded machine, a compositor that died) costs only itself.
            failures += 1
            print(f"== {arguments.session}, run {number} of {arguments.runs} failed: {error}", file=sys.stderr)
            continue
        print_block(runs[-1], number, arguments.runs)
        sys.stdout.flush()
        if arguments.json:  # after every run, so an interrupted series keeps what it measured
            with open(arguments.json, "w", encoding="utf-8") as file:
                json.dump({"runs": runs}, file, indent=1)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
