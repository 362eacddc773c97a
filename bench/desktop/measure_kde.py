#!/usr/bin/env python3
"""Tavrin's speed and weight in KDE Plasma on Wayland (a headless KWin with Xwayland, see
tests/desktop/kwin_session.py), beside Tavrin on X11 and the bare tray program, in one run.

    python3 bench/desktop/measure_kde.py [--build-dir build/kde] [--seconds 60] [--switches 30]
                                         [--activations 30]

Reports idle CPU and resident memory of Tavrin with the KDE backends (KWin script, org.kde.keyboard,
keystate) and of the baseline on the session's Xwayland, measured at the same time as Tavrin and the
baseline on an X11 desktop (Xvfb, openbox, a tray host); the time from a layout switch through
org.kde.keyboard (the clock starts as setLayout is sent) to the HUD painted in its own window (budget:
median under 10 ms); and the time from an activation (KWin's report of it reaching Tavrin) to Tavrin's
setLayout call reaching KWin and to KWin announcing the layout (budget: under 100 ms, the engine's own
0.06 s wait included).
"""

import argparse
import os
import re
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "desktop"))

from desktop import VirtualDesktop  # noqa: E402
from kwin_session import KEYBOARD, KWinSession  # noqa: E402
from measure import (BusMonitor, intervals, measure_idle, raise_priority, since_last,  # noqa: E402
                     write_preferences)

# The calls to and from org.kde.keyboard and KWin's reports to Tavrin.
KDE_BUS_RULES = (
    "type='method_call',interface='app.tavrin.Tavrin.KWin1',member='WindowActivated'",
    f"type='method_call',interface='{KEYBOARD[2]}',member='setLayout'",
    f"type='signal',interface='{KEYBOARD[2]}',member='layoutChanged'",
)


def percentile_95(values):
    return sorted(values)[min(len(values) - 1, int(0.95 * len(values)))]


def summary(values):
    return (f"median {statistics.median(values):.1f} ms, p95 {percentile_95(values):.1f} ms, "
            f"min {min(values):.1f} ms, max {max(values):.1f} ms over {len(values)}")


def measure_activations(session, rounds, tavrin_log):
    """Foo (German) and Bar (English) in turn; for each activation the times from KWin's report
    reaching Tavrin to Tavrin's setLayout call reaching KWin and to KWin's layoutChanged signal, and
    the activations whose layout did not come back (Tavrin's log of each is printed)."""
    missed = []
    with BusMonitor(session, "activations", ["--session"], KDE_BUS_RULES) as monitor:
        for round_number in range(rounds):
            application, layout = ("Foo", 1) if round_number % 2 == 0 else ("Bar", 0)
            mark = os.path.getsize(tavrin_log)
            session.activate(application)
            try:
                session.wait_for_layout(layout)
            except AssertionError as error:
                missed.append(application)
                with open(tavrin_log, encoding="utf-8", errors="replace") as log:
                    log.seek(mark)
                    print(f"activation {round_number} of {application}: {error}; Tavrin's log:\n{log.read()}",
                          file=sys.stderr)
            time.sleep(0.3)
    return (*intervals(monitor.messages(), "WindowActivated", "setLayout", "layoutChanged"), missed)


def measure_switch_to_hud(session, latency_binary, switches, niceness):
    """Alternates the first two layouts through org.kde.keyboard and watches the HUD's own window
    (rootless Xwayland has no root window to read). One extra switch: the first show creates the
    window and is not what a user waits for later."""
    session.set_layout(0)  # the watcher starts from the group it reads, 0 on a fresh Xwayland
    time.sleep(1)
    command = ["nice", "-n", str(niceness), latency_binary] if niceness else [latency_binary]
    with BusMonitor(session, "switches", ["--session"], KDE_BUS_RULES) as monitor:
        result = session.run(*command, switches + 1, 2, "--window", "--dbus", *KEYBOARD, "setLayout",
                             timeout=switches * 15 + 30)
    # Each line: to the HUD painted, to its window mapped (ms), the wall-clock time it was seen painted.
    rows = [[float(column) for column in line.split()] for line in result.stdout.splitlines()][1:]
    # KWin's share: from the setLayout call to its layoutChanged signal; Tavrin's and Xwayland's: from
    # that signal to the HUD painted.
    changes = [moment for member, moment in monitor.messages() if member == "layoutChanged"]
    (in_kwin,) = intervals(monitor.messages(), "setLayout", "layoutChanged")
    after_signal = since_last(changes, rows)
    return {"switch to HUD painted": [row[0] for row in rows],
            "switch to HUD mapped": [row[1] for row in rows],
            "setLayout to layoutChanged (KWin)": in_kwin[1:],
            "layoutChanged to HUD painted": after_signal}


def start_x11_desktop(x11, tavrin, baseline):
    x11.xkb_group_binary = os.path.join(os.path.dirname(tavrin), "..", "..", "tests", "desktop", "tavrin_xkb_group")
    write_preferences(x11)
    x11.open_xterm("Editor")  # something in front, as on a real desktop
    return {
        "Tavrin X11": x11.spawn(tavrin, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL),
        "baseline X11": x11.spawn(baseline, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build-dir", default=os.path.join(HERE, "..", "..", "build", "kde"))
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--switches", type=int, default=30)
    parser.add_argument("--activations", type=int, default=30)
    arguments = parser.parse_args()
    build = os.path.abspath(arguments.build_dir)
    tavrin = os.path.join(build, "src", "app", "tavrin")
    baseline = os.path.join(build, "bench", "desktop", "bench_baseline_tray")
    latency = os.path.join(build, "bench", "desktop", "bench_hud_latency")

    session = KWinSession(layouts="us,de,ru")
    # Named before KWin starts: Tavrin's desktop entry, which grants it keystate, is written then.
    session.tavrin_binary = tavrin
    session.window_binary = os.path.join(build, "tests", "desktop", "tavrin_wayland_window")
    with session, VirtualDesktop(layouts="us,de,ru") as x11:
        write_preferences(session)
        session.open_window("Foo")
        session.open_window("Bar")
        tavrin_log = os.path.join(session.home, "tavrin.log")
        with open(tavrin_log, "wb") as log:
            processes = {
                "Tavrin KDE": session.spawn(session.tavrin_binary, stdout=log, stderr=subprocess.STDOUT),
                # On Xwayland, as Tavrin puts itself in a Wayland session; it needs X11 anyway.
                "baseline Xwayland": session.spawn(baseline, env={"QT_QPA_PLATFORM": "xcb"},
                                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL),
            }
        processes.update(start_x11_desktop(x11, tavrin, baseline))
        time.sleep(5)  # start-up settles: fonts, tray embedding, the KWin script, first polls
        for name, p in processes.items():
            if p.poll() is not None:
                sys.exit(f"{name} exited early with {p.returncode}")
        with open(tavrin_log, encoding="utf-8", errors="replace") as log:
            session_line = next((line.strip() for line in log if "session" in line.lower()), "(no session line)")
        cpu, rss = measure_idle(processes, arguments.seconds)

        # Foo gets German, Bar keeps English; then the activations restore them.
        session.activate("Foo")
        time.sleep(0.5)
        session.set_layout(1)
        time.sleep(0.5)
        to_select, to_changed, missed = measure_activations(session, arguments.activations, tavrin_log)

        niceness = raise_priority(session)
        if niceness:  # KWin's Xwayland, which paints the HUD, too
            for pid in session._descendants(session.kwin.pid):
                os.setpriority(os.PRIO_PROCESS, pid, niceness)
        switches = measure_switch_to_hud(session, latency, arguments.switches, niceness)

    print(f"Tavrin in KWin: {session_line}")
    print(f"{'':20}" + "".join(f"{name:>20}" for name in processes))
    print(f"{'idle CPU':20}" + "".join(f"{cpu[name]:>18.3f} %" for name in processes))
    print(f"{'CPU s per minute':20}" + "".join(f"{cpu[name] * 0.6:>20.3f}" for name in processes))
    print(f"{'peak RSS':20}" + "".join(f"{rss[name] / 1024:>16.1f} MiB" for name in processes))
    for name, values in switches.items():
        print(f"{name}: {summary(values)}")
    print("budget: switch to HUD painted, median under 10 ms")
    print(f"activation to setLayout: {summary(to_select)} (budget 100 ms)")
    print(f"activation to layoutChanged: {summary(to_changed)}")
    print(f"activations whose layout did not come back within 3 s: {len(missed)} of {arguments.activations}")
    print(f"idle window {arguments.seconds:.0f} s; desktop at nice {niceness}; "
          f"load average {os.getloadavg()[0]:.1f} on {os.cpu_count()} CPUs")


if __name__ == "__main__":
    main()
