#!/usr/bin/env python3
"""Tavrin's speed and weight in KDE Plasma on Wayland (a headless KWin with Xwayland, see
tests/desktop/kwin_session.py), against the bare tray program.

    python3 bench/desktop/measure_kde.py [--build-dir build/kde] [--seconds 60] [--switches 30]

Reports idle CPU and resident memory with the KDE backends (KWin script, org.kde.keyboard, keystate)
beside the baseline's; the time from a layout switch through org.kde.keyboard to the HUD painted
(budget: median under 10 ms); and the time from an activation (KWin's report of it reaching Tavrin) to
Tavrin's selection of the remembered layout and to KWin announcing it (budget: under 100 ms, the
engine's own 0.06 s wait included).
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

from kwin_session import KEYBOARD, KWinSession  # noqa: E402
from measure import measure_idle, measure_latency, raise_priority, switch_command, write_preferences  # noqa: E402


def median_and_max(values):
    return f"median {statistics.median(values):.1f} ms, max {max(values):.1f} ms over {len(values)}"


def measure_activations(session, tavrin_log, rounds):
    """Foo (German) and Bar (English) in turn; for each activation the times from KWin's report
    reaching Tavrin to Tavrin's setLayout call and to KWin's layoutChanged signal, from dbus-monitor's
    own timestamps."""
    monitor_log = os.path.join(session.home, "activations.monitor")
    with open(monitor_log, "w") as out:
        monitor = session.spawn("dbus-monitor", "--session",
                                "type='method_call',interface='app.tavrin.Tavrin.KWin1',member='WindowActivated'",
                                f"type='method_call',interface='{KEYBOARD[2]}',member='setLayout'",
                                f"type='signal',interface='{KEYBOARD[2]}',member='layoutChanged'",
                                stdout=out, stderr=subprocess.DEVNULL)
    time.sleep(1)
    for round_number in range(rounds):
        application, layout = ("Foo", 1) if round_number % 2 == 0 else ("Bar", 0)
        session.activate(application)
        session.wait_for_layout(layout)
        time.sleep(0.3)
    session.stop(monitor)
    to_select, to_changed = [], []
    activated = None
    with open(monitor_log) as lines:
        for line in lines:
            found = re.match(r"^(method call|signal) time=([\d.]+) .*member=(\w+)", line)
            if not found:
                continue
            moment, member = float(found.group(2)), found.group(3)
            if member == "WindowActivated":
                activated = moment
            elif member == "setLayout" and activated is not None:
                to_select.append((moment - activated) * 1000)
            elif member == "layoutChanged" and activated is not None:
                to_changed.append((moment - activated) * 1000)
                activated = None
    return to_select, to_changed


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build-dir", default=os.path.join(HERE, "..", "..", "build", "kde"))
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--switches", type=int, default=30)
    arguments = parser.parse_args()
    build = os.path.abspath(arguments.build_dir)
    tavrin = os.path.join(build, "src", "app", "tavrin")
    baseline = os.path.join(build, "bench", "desktop", "bench_baseline_tray")
    latency = os.path.join(build, "bench", "desktop", "bench_hud_latency")

    session = KWinSession(layouts="us,de,ru")
    # Named before KWin starts: Tavrin's desktop entry, which grants it keystate, is written then.
    session.tavrin_binary = tavrin
    session.window_binary = os.path.join(build, "tests", "desktop", "tavrin_wayland_window")
    with session:
        write_preferences(session)
        session.open_window("Foo")
        session.open_window("Bar")
        tavrin_log = os.path.join(session.home, "tavrin.log")
        with open(tavrin_log, "wb") as log:
            processes = {
                # On Xwayland, as Tavrin puts itself in a Wayland session; it needs X11 anyway.
                "baseline": session.spawn(baseline, env={"QT_QPA_PLATFORM": "xcb"},
                                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL),
                "tavrin": session.spawn(session.tavrin_binary, stdout=log, stderr=subprocess.STDOUT),
            }
        time.sleep(5)
        for name, p in processes.items():
            if p.poll() is not None:
                sys.exit(f"{name} exited early with {p.returncode}")
        cpu, rss = measure_idle(processes, arguments.seconds)

        # Foo gets German, Bar keeps English; then the activations restore them.
        session.activate("Foo")
        time.sleep(0.5)
        session.set_layout(1)
        time.sleep(0.5)
        to_select, to_changed = measure_activations(session, tavrin_log, 20)

        niceness = raise_priority(session)
        switch = switch_command(session, "--session", KEYBOARD[0], KEYBOARD[1], f"{KEYBOARD[2]}.setLayout",
                                ("0", "1"))
        # The first layouts of the list: us and de alternate.
        session.activate("Foo")
        latencies = measure_latency(session, latency, arguments.switches, 2, niceness, switch)

    print(f"{'':26} {'Tavrin':>12} {'baseline':>12}")
    print(f"{'idle CPU':26} {cpu['tavrin']:>10.3f} % {cpu['baseline']:>10.3f} %")
    print(f"{'RSS':26} {rss['tavrin'] / 1024:>8.1f} MiB {rss['baseline'] / 1024:>8.1f} MiB")
    print(f"layout switch to HUD: {median_and_max(latencies)} (command start included; budget 10 ms median)")
    print(f"activation to setLayout: {median_and_max(to_select)} (budget 100 ms)")
    print(f"activation to layoutChanged: {median_and_max(to_changed)}")
    print(f"desktop at nice {niceness}; load average {os.getloadavg()[0]:.1f} on {os.cpu_count()} CPUs")


if __name__ == "__main__":
    main()
