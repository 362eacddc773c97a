#!/usr/bin/env python3
"""Tavrin's speed and weight on a private virtual desktop, against a bare tray program that does the
same two quarter-second polls.

    python3 bench/desktop/measure.py [--build-dir build/d2] [--seconds 60] [--switches 30]
                                     [--framework xkb|fcitx5]

Reports idle CPU (the scheduler's run time of all threads over the idle window), resident memory (VmRSS)
and the time from a switch to the HUD painted on screen, and checks them against the budgets: idle CPU
and RSS at most 1.5 times the baseline's; with XKB layouts, group lock to HUD median under 10 ms; with
fcitx5 running (Tavrin then polls it), switch to HUD under 300 ms at the 95th percentile.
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

HUD_MAXIMUM_WIDTH = 248
HUD_HEIGHT = 58
HUD_MARGIN = 24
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


FCITX5_PROFILE = """[Groups/0]
Name=Default
Default Layout=us
DefaultIM=pinyin

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=pinyin
Layout=

[GroupOrder]
0=Default
"""

# Switch number 0 or 1 (the argument) -> the input method; exits once fcitx5 has answered.
FCITX5_SWITCH = """#!/bin/sh
case "$1" in 0) target=keyboard-us ;; *) target=pinyin ;; esac
exec gdbus call --session --dest org.fcitx.Fcitx5 --object-path /controller \\
    --method org.fcitx.Fcitx.Controller1.SetCurrentIM "$target" >/dev/null
"""


def fcitx5_current(desktop):
    result = desktop.run("gdbus", "call", "--session", "--dest", "org.fcitx.Fcitx5", "--object-path",
                         "/controller", "--method", "org.fcitx.Fcitx.Controller1.CurrentInputMethod",
                         check=False)
    return result.stdout.strip() if result.returncode == 0 else ""


def start_fcitx5(desktop):
    """Starts fcitx5 and an editor with an input context in front (fcitx5 has no current input
    method without one); returns the switch command for the latency measurement."""
    folder = os.path.join(desktop.env["XDG_CONFIG_HOME"], "fcitx5")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "profile"), "w") as profile:
        profile.write(FCITX5_PROFILE)
    desktop.spawn("fcitx5", stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    desktop.wait_for(lambda: desktop.run("gdbus", "introspect", "--session", "--dest", "org.fcitx.Fcitx5",
                                         "--object-path", "/controller", check=False).returncode == 0,
                     timeout=30, interval=0.2, message="fcitx5 did not start")
    for _ in range(3):  # an editor that looked for the input method too early gets no context
        editor = desktop.spawn("xterm", "-class", "Editor", env={"XMODIFIERS": "@im=fcitx"},
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        window = desktop.wait_for(lambda: desktop.windows(class_name="Editor"), 15)[0]
        desktop.activate(window)
        try:
            desktop.wait_for(lambda: fcitx5_current(desktop) not in ("", "('',)"), 5, interval=0.2)
            break
        except AssertionError:
            desktop.stop(editor)
    else:
        sys.exit("fcitx5 gave the editor no input context")
    command = os.path.join(desktop.home, "switch-fcitx5")
    with open(command, "w") as script:
        script.write(FCITX5_SWITCH)
    os.chmod(command, 0o755)
    return [command]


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


def measure_latency(desktop, latency_binary, switches, groups, niceness, switch_command=None):
    x, y, width, height = work_area(desktop)
    # A strip across the middle of where the HUD appears: the plate covers it as soon as it is
    # painted, and a small capture keeps the watcher from loading the X server it measures.
    region = (x + width // 2 - HUD_MAXIMUM_WIDTH // 2,
              y + height - HUD_MARGIN - HUD_HEIGHT // 2 - WATCHED_STRIP_HEIGHT // 2,
              HUD_MAXIMUM_WIDTH, WATCHED_STRIP_HEIGHT)
    # One extra switch: the first show creates the window and is not what a user waits for later.
    command = ["nice", "-n", str(niceness), latency_binary] if niceness else [latency_binary]
    extra = ["--", *switch_command] if switch_command else []
    result = desktop.run(*command, switches + 1, groups, *region, *extra, timeout=switches * 15 + 30)
    return [float(line) for line in result.stdout.split()][1:]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build-dir", default=os.path.join(HERE, "..", "..", "build", "d2"))
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--switches", type=int, default=30)
    parser.add_argument("--framework", choices=("xkb", "fcitx5"), default="xkb")
    arguments = parser.parse_args()
    build = os.path.abspath(arguments.build_dir)
    tavrin = os.path.join(build, "src", "app", "tavrin")
    baseline = os.path.join(build, "bench", "desktop", "bench_baseline_tray")
    latency = os.path.join(build, "bench", "desktop", "bench_hud_latency")
    layouts = "us,de,ru"

    with VirtualDesktop(layouts=layouts) as desktop:
        desktop.xkb_group_binary = os.path.join(build, "tests", "desktop", "tavrin_xkb_group")
        write_preferences(desktop)
        if arguments.framework == "fcitx5":
            switch_command, targets = start_fcitx5(desktop), 2
        else:
            desktop.open_xterm("Editor")  # something in front, as on a real desktop
            switch_command, targets = None, layouts.count(",") + 1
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
        latencies = measure_latency(desktop, latency, arguments.switches, targets, niceness,
                                    switch_command)

    median = statistics.median(latencies)
    p95 = sorted(latencies)[min(len(latencies) - 1, int(0.95 * len(latencies)))]
    if switch_command:
        latency_check = ("switch to HUD (p95)", f"{p95:.1f} ms", "budget 300 ms", p95 < 300)
    else:
        latency_check = ("lock to HUD (median)", f"{median:.2f} ms", "budget 10 ms", median < 10)
    checks = [
        ("idle CPU", f"{cpu['tavrin']:.3f} %", f"{cpu['baseline']:.3f} %",
         cpu["tavrin"] <= 1.5 * cpu["baseline"]),
        ("RSS", f"{rss['tavrin'] / 1024:.1f} MiB", f"{rss['baseline'] / 1024:.1f} MiB",
         rss["tavrin"] <= 1.5 * rss["baseline"]),
        latency_check,
    ]
    print(f"{'':22} {'Tavrin':>12} {'baseline':>14}")
    for name, ours, theirs, ok in checks:
        print(f"{name:22} {ours:>12} {theirs:>14}  {'ok' if ok else 'OVER BUDGET'}")
    print(f"{arguments.framework} switch to HUD over {len(latencies)} switches: min {min(latencies):.2f} ms, "
          f"median {median:.2f} ms, p95 {p95:.2f} ms, max {max(latencies):.2f} ms; desktop at nice {niceness}; "
          f"load average {os.getloadavg()[0]:.1f} on {os.cpu_count()} CPUs")
    sys.exit(0 if all(ok for *_, ok in checks) else 1)


if __name__ == "__main__":
    main()
