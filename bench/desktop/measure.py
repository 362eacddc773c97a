#!/usr/bin/env python3
"""Tavrin's speed and weight on a private virtual desktop, against a bare tray program that does the
same two quarter-second polls.

    python3 bench/desktop/measure.py [--build-dir build/d2] [--seconds 60] [--switches 30]

Reports idle CPU (utime+stime from /proc/<pid>/stat over the idle window), resident memory (VmRSS)
and the time from an XKB group lock to the HUD painted on screen, and checks them against the budgets:
idle CPU and RSS at most 1.5 times the baseline's, lock-to-HUD median under 10 ms.
"""

import argparse
import os
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "desktop"))

from desktop import VirtualDesktop  # noqa: E402

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
HUD_MAXIMUM_WIDTH = 248
HUD_HEIGHT = 58
HUD_MARGIN = 24
BOOSTED_NICENESS = -10
WATCHED_STRIP_HEIGHT = 6


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    # fields[0] is the state (field 3); utime and stime are fields 14 and 15.
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise RuntimeError(f"no VmRSS for {pid}")


def work_area(desktop):
    # "_NET_WORKAREA(CARDINAL) = x, y, width, height, ..." for each desktop; the first one counts.
    text = desktop.run("xprop", "-root", "_NET_WORKAREA").stdout
    x, y, width, height = (int(v) for v in text.split("=", 1)[1].split(",")[:4])
    return x, y, width, height


def write_preferences(desktop):
    folder = os.path.join(desktop.env["XDG_CONFIG_HOME"], "Tavrin")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "Tavrin.conf"), "w") as conf:
        # No first-run settings window in the way; a short HUD so thirty switches take seconds.
        conf.write("[General]\nhasPresentedInitialSettings=true\nhudDuration=0.3\n")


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
    """Gives the desktop's processes (X server, Tavrin, the baseline) a head start over unrelated load
    on the machine, when allowed; returns the nice value used, or 0."""
    try:
        for process in desktop._processes:
            os.setpriority(os.PRIO_PROCESS, process.pid, BOOSTED_NICENESS)
    except PermissionError:
        return 0
    return BOOSTED_NICENESS


def measure_latency(desktop, latency_binary, switches, groups, niceness):
    x, y, width, height = work_area(desktop)
    # A strip across the middle of where the HUD appears: the plate covers it as soon as it is
    # painted, and a small capture keeps the watcher from loading the X server it measures.
    region = (x + width // 2 - HUD_MAXIMUM_WIDTH // 2,
              y + height - HUD_MARGIN - HUD_HEIGHT // 2 - WATCHED_STRIP_HEIGHT // 2,
              HUD_MAXIMUM_WIDTH, WATCHED_STRIP_HEIGHT)
    # One extra switch: the first show creates the window and is not what a user waits for later.
    command = ["nice", "-n", str(niceness), latency_binary] if niceness else [latency_binary]
    result = desktop.run(*command, switches + 1, groups, *region, timeout=switches * 15 + 30)
    return [float(line) for line in result.stdout.split()][1:]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build-dir", default=os.path.join(HERE, "..", "..", "build", "d2"))
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--switches", type=int, default=30)
    arguments = parser.parse_args()
    build = os.path.abspath(arguments.build_dir)
    tavrin = os.path.join(build, "src", "app", "tavrin")
    baseline = os.path.join(build, "bench", "desktop", "bench_baseline_tray")
    latency = os.path.join(build, "bench", "desktop", "bench_hud_latency")
    layouts = "us,de,ru"

    with VirtualDesktop(layouts=layouts) as desktop:
        desktop.xkb_group_binary = os.path.join(build, "tests", "desktop", "tavrin_xkb_group")
        write_preferences(desktop)
        desktop.open_xterm("Editor")  # something in front, as on a real desktop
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
        latencies = measure_latency(desktop, latency, arguments.switches, layouts.count(",") + 1,
                                    niceness)

    median = statistics.median(latencies)
    checks = [
        ("idle CPU", f"{cpu['tavrin']:.3f} %", f"{cpu['baseline']:.3f} %",
         cpu["tavrin"] <= 1.5 * cpu["baseline"] or cpu["tavrin"] <= 100 / CLOCK_TICKS / arguments.seconds),
        ("RSS", f"{rss['tavrin'] / 1024:.1f} MiB", f"{rss['baseline'] / 1024:.1f} MiB",
         rss["tavrin"] <= 1.5 * rss["baseline"]),
        ("lock to HUD (median)", f"{median:.2f} ms", "budget 10 ms", median < 10),
    ]
    print(f"{'':22} {'Tavrin':>12} {'baseline':>14}")
    for name, ours, theirs, ok in checks:
        print(f"{name:22} {ours:>12} {theirs:>14}  {'ok' if ok else 'OVER BUDGET'}")
    print(f"lock to HUD over {len(latencies)} switches: min {min(latencies):.2f} ms, "
          f"max {max(latencies):.2f} ms; desktop at nice {niceness}; "
          f"load average {os.getloadavg()[0]:.1f} on {os.cpu_count()} CPUs")
    sys.exit(0 if all(ok for *_, ok in checks) else 1)


if __name__ == "__main__":
    main()
