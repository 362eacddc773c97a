#!/usr/bin/env python3
"""Tavrin's speed and weight on a private virtual desktop, against a bare tray program that does the
same two quarter-second polls.

    python3 bench/desktop/measure.py [--build-dir build/d2] [--seconds 60] [--switches 30]
                                     [--framework xkb|fcitx5|ibus] [--caps-lock]

Reports idle CPU (the scheduler's run time of all threads over the idle window), resident memory (VmRSS)
and the time from a switch to the HUD painted on screen, and checks them against the budgets: idle CPU
at most the baseline's, RSS at most 1.5 times; with XKB layouts, group lock to HUD under 5 ms at the
95th percentile; with fcitx5 running, its hot key (Ctrl+Space, into an editor's input context) to HUD
under 60 ms at the 95th percentile; with IBus, from its GlobalEngineChanged signal (dbus-monitor's
timestamp) to HUD under 10 ms at the 95th percentile. With --caps-lock the switches flip Caps Lock
instead (XKB only), median under 10 ms.
"""

import argparse
import os
import re
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
# The desktop tests' harness, sessions and cases, imported by module name as ctest's PYTHONPATH has them.
sys.path[:0] = [os.path.join(HERE, "..", "..", "tests", "desktop", folder)
                 for folder in ("harness", "sessions", "cases")]

from desktop import VirtualDesktop  # noqa: E402
from hud_size import HUD_HEIGHT, HUD_MARGIN, HUD_MAXIMUM_WIDTH  # noqa: E402
from input_method_daemons import FCITX5_SERVICE, IBUS_SERVICE, Fcitx5, IBus, open_xterm  # noqa: E402

BOOSTED_NICENESS = -10
WATCHED_STRIP_HEIGHT = 6


def cpu_seconds(pid):
    """CPU time of all the process's threads, from the scheduler's nanosecond accounting (the clock
    ticks of /proc/<pid>/stat are too coarse for a process that is idle nearly all the time)."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as schedstat:
                total += int(schedstat.read().split()[0])
        except FileNotFoundError:
            pass  # a thread that has just ended
    return total / 1e9


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise RuntimeError(f"no VmRSS for {pid}")


class BusMonitor:
    """dbus-monitor on a bus (`bus_arguments`: ["--session"] or ["--address", address]) for the messages
    matching `rules` while it runs; `messages()` are (member, seconds) by dbus-monitor's own timestamps."""

    def __init__(self, session, name, bus_arguments, rules):
        self.session = session
        self.path = os.path.join(session.home, f"{name}.monitor")
        self.arguments = [*bus_arguments, *rules]

    def __enter__(self):
        with open(self.path, "w") as out:
            self.process = self.session.spawn("dbus-monitor", *self.arguments,
                                              stdout=out, stderr=subprocess.DEVNULL)
        time.sleep(1)
        return self

    def __exit__(self, *exc):
        time.sleep(0.5)
        self.session.stop(self.process)
        return False

    def messages(self):
        with open(self.path) as lines:
            for line in lines:
                found = re.match(r"^(method call|signal) time=([\d.]+) .*member=(\w+)", line)
                if found:
                    yield found.group(3), float(found.group(2))


def intervals(messages, start, *ends):
    """Milliseconds from each `start` message to the first of each of `ends` after it."""
    found = {end: [] for end in ends}
    started, pending = None, set()
    for member, moment in messages:
        if member == start:
            started, pending = moment, set(ends)
        elif member in pending:
            found[member].append((moment - started) * 1000)
            pending.discard(member)
    return [found[end] for end in ends]


def percentile(values, fraction):
    return sorted(values)[min(len(values) - 1, int(fraction * len(values)))] if values else float("nan")


def since_last(moments, painted_rows):
    """Milliseconds from the last of `moments` before each HUD painted (a row's wall clock, its last
    column) to that HUD."""
    return [(row[-1] - max(m for m in moments if m <= row[-1])) * 1000
            for row in painted_rows if any(m <= row[-1] for m in moments)]


def work_area(desktop):
    # "_NET_WORKAREA(CARDINAL) = x, y, width, height, ..." for each desktop; the first one counts.
    text = desktop.run("xprop", "-root", "_NET_WORKAREA").stdout
    x, y, width, height = (int(v) for v in text.split("=", 1)[1].split(",")[:4])
    return x, y, width, height


def write_preferences(desktop):
    folder = os.path.join(desktop.env["XDG_CONFIG_HOME"], "Tavrin")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "Tavrin.conf"), "w") as conf:
        # No first-run settings window in the way; the shortest HUD the settings offer.
        conf.write("[General]\nhasPresentedInitialSettings=true\nhudDuration=1\n")


def switch_command(desktop, where, destination, path, method, targets):
    """A program that switches to target 0 or 1 (its argument) and exits once the framework has
    answered: what the latency watcher runs."""
    command = os.path.join(desktop.home, "switch-input-method")
    with open(command, "w") as script:
        script.write("#!/bin/sh\n"
                     f'case "$1" in 0) target={targets[0]} ;; *) target={targets[1]} ;; esac\n'
                     f"exec gdbus call {where} --dest {destination} --object-path {path} "
                     f'--method {method} "$target" >/dev/null\n')
    os.chmod(command, 0o755)
    return [command]


def start_fcitx5(desktop):
    """fcitx5 with an editor in front that has an input context (fcitx5 has no current input
    method without one); returns the switch command: fcitx5's own hot key, Ctrl+Space, which toggles
    between the English keyboard and pinyin as a user does."""
    fcitx5 = Fcitx5(desktop)
    fcitx5.start()
    fcitx5.focused_xterm("Editor")
    command = os.path.join(desktop.home, "press-hot-key")
    with open(command, "w") as script:
        script.write("#!/bin/sh\nexec xdotool key ctrl+space\n")
    os.chmod(command, 0o755)
    return [command], None


def start_ibus(desktop):
    """IBus with an editor in front that uses it; returns the switch command and a monitor of IBus's
    notices of a switch."""
    ibus = IBus(desktop)
    ibus.start()
    desktop.activate(open_xterm(desktop, "Editor", "ibus")[1])
    ibus.switch_to("xkb:us::eng")
    monitor = BusMonitor(desktop, "ibus-signals", ["--address", ibus.address()],
                         ["type='signal',interface='org.freedesktop.IBus',member='GlobalEngineChanged'"])
    return switch_command(desktop, f"--address {ibus.address()}", IBUS_SERVICE, "/org/freedesktop/IBus",
                          "org.freedesktop.IBus.SetGlobalEngine", ("xkb:us::eng", "libpinyin")), monitor


def measure_idle(processes, seconds):
    start = {name: cpu_seconds(p.pid) for name, p in processes.items()}
    began = time.monotonic()
    peak = {name: 0 for name in processes}
    while time.monotonic() - began < seconds:
        for name, p in processes.items():
            peak[name] = max(peak[name], resident_kib(p.pid))
        time.sleep(1)
    elapsed = time.monotonic() - began
    cpu = {name: (cpu_seconds(p.pid) - start[name]) / elapsed * 100 for name, p in processes.items()}
    return cpu, peak


def raise_priority(desktop):
    """Gives the desktop's processes (X server or compositor, Tavrin, the baseline) a head start over
    unrelated load on the machine, when allowed; returns the nice value used, or 0. Each program the
    desktop started leads a process group that what it starts shares, such as a compositor's Xwayland,
    which paints the HUD."""
    try:
        for process in desktop._processes:
            try:
                os.setpriority(os.PRIO_PGRP, process.pid, BOOSTED_NICENESS)
            except ProcessLookupError:
                pass  # a program that has ended
    except PermissionError:
        return 0
    return BOOSTED_NICENESS


def measure_latency(desktop, latency_binary, switches, groups, niceness, switch=None):
    x, y, width, height = work_area(desktop)
    # A strip across the middle of where the HUD appears: the plate covers it as soon as it is
    # painted, and a small capture keeps the watcher from loading the X server it measures.
    region = (x + width // 2 - HUD_MAXIMUM_WIDTH // 2,
              y + height - HUD_MARGIN - HUD_HEIGHT // 2 - WATCHED_STRIP_HEIGHT // 2,
              HUD_MAXIMUM_WIDTH, WATCHED_STRIP_HEIGHT)
    # One extra switch: the first show creates the window and is not what a user waits for later.
    command = ["nice", "-n", str(niceness), latency_binary] if niceness else [latency_binary]
    extra = ["--", *switch] if switch else []
    result = desktop.run(*command, switches + 1, groups, "--region", *region, *extra, timeout=switches * 15 + 30)
    # Each line: the milliseconds to the HUD painted, the wall-clock time it was seen painted.
    return [[float(column) for column in line.split()] for line in result.stdout.splitlines()][1:]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build-dir", default=os.path.join(HERE, "..", "..", "build", "d2"))
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--switches", type=int, default=30)
    parser.add_argument("--framework", choices=("xkb", "fcitx5", "ibus"), default="xkb")
    parser.add_argument("--caps-lock", action="store_true", help="flip Caps Lock instead of the layout")
    arguments = parser.parse_args()
    if arguments.caps_lock and arguments.framework != "xkb":
        parser.error("--caps-lock measures XKB's Caps Lock: use it with --framework xkb")
    build = os.path.abspath(arguments.build_dir)
    tavrin = os.path.join(build, "src", "app", "tavrin")
    baseline = os.path.join(build, "bench", "desktop", "bench_baseline_tray")
    latency = os.path.join(build, "bench", "desktop", "bench_hud_latency")
    layouts = "us,de,ru"

    with VirtualDesktop(layouts=layouts) as desktop:
        desktop.xkb_group_binary = os.path.join(build, "tests", "desktop", "tavrin_xkb_group")
        write_preferences(desktop)
        if arguments.framework != "xkb":
            start = start_fcitx5 if arguments.framework == "fcitx5" else start_ibus
            (switch, monitor), targets = start(desktop), 2
        else:
            desktop.open_app("Editor")  # something in front, as on a real desktop
            switch, monitor, targets = None, None, "caps" if arguments.caps_lock else layouts.count(",") + 1
        processes = {
            "baseline": desktop.spawn(baseline, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL),
            "tavrin": desktop.spawn(tavrin, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL),
        }
        time.sleep(5)  # start-up settles: fonts, tray embedding, first polls
        for name, p in processes.items():
            if p.poll() is not None:
                sys.exit(f"{name} exited early with {p.returncode}")
        cpu, rss = measure_idle(processes, arguments.seconds)
        niceness = raise_priority(desktop)
        signals = []
        if monitor:
            with monitor:
                rows = measure_latency(desktop, latency, arguments.switches, targets, niceness, switch)
            signals = [moment for member, moment in monitor.messages() if member == "GlobalEngineChanged"]
        else:
            rows = measure_latency(desktop, latency, arguments.switches, targets, niceness, switch)

    latencies = [row[0] for row in rows]
    median = statistics.median(latencies)
    p95 = percentile(latencies, 0.95)
    if arguments.framework == "fcitx5":  # asked after the hot key's release
        latency_check = ("hot key to HUD (p95)", f"{p95:.1f} ms", "budget 60 ms", p95 < 60)
    elif arguments.framework == "ibus":  # announced by a signal: timed from it
        after_signals = since_last(signals, rows)
        from_signal = percentile(after_signals, 0.95)
        print(f"GlobalEngineChanged to HUD over {len(after_signals)} switches: median "
              f"{percentile(after_signals, 0.5):.2f} ms, p95 {from_signal:.2f} ms, max {max(after_signals):.2f} ms")
        latency_check = ("signal to HUD (p95)", f"{from_signal:.2f} ms", "budget 10 ms", from_signal < 10)
    elif arguments.caps_lock:
        latency_check = ("caps to HUD (median)", f"{median:.2f} ms", "budget 10 ms", median < 10)
    else:
        latency_check = ("lock to HUD (p95)", f"{p95:.2f} ms", "budget 5 ms", p95 < 5)
    checks = [
        ("idle CPU", f"{cpu['tavrin']:.3f} %", f"{cpu['baseline']:.3f} %",
         cpu["tavrin"] <= cpu["baseline"]),
        ("RSS", f"{rss['tavrin'] / 1024:.1f} MiB", f"{rss['baseline'] / 1024:.1f} MiB",
         rss["tavrin"] <= 1.5 * rss["baseline"]),
        latency_check,
    ]
    print(f"{'':22} {'Tavrin':>12} {'baseline':>14}")
    for name, ours, theirs, ok in checks:
        print(f"{name:22} {ours:>12} {theirs:>14}  {'ok' if ok else 'OVER BUDGET'}")
    what = "caps lock" if arguments.caps_lock else f"{arguments.framework} switch"
    print(f"{what} to HUD over {len(latencies)} switches: min {min(latencies):.2f} ms, "
          f"median {median:.2f} ms, p95 {p95:.2f} ms, max {max(latencies):.2f} ms; desktop at nice {niceness}; "
          f"load average {os.getloadavg()[0]:.1f} on {os.cpu_count()} CPUs")
    sys.exit(0 if all(ok for *_, ok in checks) else 1)


if __name__ == "__main__":
    main()
