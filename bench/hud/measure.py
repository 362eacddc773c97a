#!/usr/bin/env python3
"""Time from HUDWindowController::show to the HUD painted and handed to the display server, for the
first show of a process and for later ones (onto a hidden window and onto a visible one).

    python3 bench/hud/measure.py [--probe build/c/bench/hud/hud_probe] [--first 15] [--later 200]
                                 [--kwin-scale 2]

Runs under Xvfb with openbox (the desktop harness) and on Qt's offscreen platform, prints medians,
and checks the budget: later shows under 5 ms. Then, in a headless KWin at --kwin-scale, the HUD's two
paths side by side: the window on Xwayland (painted and handed to Xwayland; KWin composites it later)
and the layer-shell overlay Tavrin uses there (until KWin has drawn the frame), whose budget is one
compositor frame (60 Hz) and 3 ms of Tavrin's own. Last, where GNOME Shell runs, the window path in a
headless GNOME Shell at the same scale (painted and handed to its Xwayland): the path Tavrin took there
before its Shell extension showed the HUD. The extension's own path is timed with Tavrin in the Shell,
by bench/desktop/measure_session.py --session gnome.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
# The desktop tests' harness, sessions and cases, imported by module name as ctest's PYTHONPATH has them.
sys.path[:0] = [os.path.join(HERE, "..", "..", "tests", "desktop", folder)
                 for folder in ("harness", "sessions", "cases")]
sys.path.insert(0, os.path.join(HERE, "..", "desktop"))

from desktop import VirtualDesktop  # noqa: E402
from kwin_session import KWinSession  # noqa: E402
from measure_session import harness_environment  # noqa: E402

LATER_SHOW_BUDGET_MS = 5.0
OVERLAY_BUDGET_MS = 1000 / 60 + 3.0


def run_probe(probe, commands, env):
    result = subprocess.run([probe, *env.pop("PROBE_ARGUMENTS", [])], input="".join(c + "\n" for c in commands), env=env,
                            capture_output=True, text=True, timeout=300)
    if result.returncode != 0:
        raise RuntimeError(f"hud_probe failed: {result.stderr.strip()}")
    return result.stdout.splitlines()


def first_shows(probe, env, count):
    # One process per sample: only a process's first show builds the window and loads the fonts.
    samples = []
    for _ in range(count):
        shown = [line for line in run_probe(probe, ["caps on", "quit"], dict(env)) if line.startswith("shown")]
        samples.append(float(shown[0].split()[6]))
    return samples


def later_shows(probe, env, count):
    lines = run_probe(probe, ["caps on", f"bench {count}", "quit"], dict(env))
    results = {}
    for line in lines:
        fields = line.split()
        if fields[0] == "bench":
            results[fields[1]] = (float(fields[3]), float(fields[5]))
    return results


def measure(name, probe, env, first_count, later_count):
    first = first_shows(probe, env, first_count)
    later = later_shows(probe, env, later_count)
    print(f"{name}: first show median {statistics.median(first):.2f} ms (n={len(first)})")
    for case, (median, p90) in later.items():
        print(f"{name}: later show onto a {case} window median {median:.3f} ms, p90 {p90:.3f} ms "
              f"(n={later_count})")
    return later


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--probe", default=os.path.join(HERE, "..", "..", "build", "c", "bench", "hud",
                                                         "hud_probe"))
    parser.add_argument("--first", type=int, default=15)
    parser.add_argument("--later", type=int, default=200)
    parser.add_argument("--kwin-scale", type=float, default=2)
    args = parser.parse_args()
    probe = os.path.abspath(args.probe)

    with VirtualDesktop(layouts="us", tray=False) as desktop:
        env = dict(desktop.env, QT_QPA_PLATFORM="xcb")
        on_x11 = measure("Xvfb + openbox", probe, env, args.first, args.later)

    with tempfile.TemporaryDirectory() as config:
        offscreen_env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_CONFIG_HOME=config)
        measure("offscreen", probe, offscreen_env, args.first, args.later)

    with KWinSession(scale=args.kwin_scale) as kwin:
        name = f"KWin at scale {args.kwin_scale:g}"
        measure(f"{name}, window on Xwayland", probe, dict(kwin.env, QT_QPA_PLATFORM="xcb"), args.first,
                args.later)
        overlay = measure(f"{name}, layer-shell overlay", probe,
                          dict(kwin.env, QT_QPA_PLATFORM="xcb", PROBE_ARGUMENTS=["--overlay"]), args.first,
                          args.later)

    # The harness's GNOME Shell wants the extension of the probe's build, named before the session is made.
    os.environ.update(harness_environment(os.path.dirname(os.path.dirname(os.path.dirname(probe)))))
    from gnome_session import GnomeSession

    reason = GnomeSession.unavailable()
    if reason:
        print(f"GNOME Shell: not measured, {reason}")
    else:
        with GnomeSession(install_tavrin_extension=False, enable_tavrin_extension=False,
                          scale=args.kwin_scale) as gnome:
            measure(f"GNOME Shell at scale {args.kwin_scale:g}, window on Xwayland", probe,
                    dict(gnome.env, QT_QPA_PLATFORM="xcb"), args.first, args.later)

    worst = max(median for median, _ in on_x11.values())
    verdict = "within" if worst < LATER_SHOW_BUDGET_MS else "OVER"
    print(f"later shows: {verdict} the {LATER_SHOW_BUDGET_MS:.0f} ms budget (worst median {worst:.3f} ms)")
    worst_overlay = max(median for median, _ in overlay.values())
    overlay_verdict = "within" if worst_overlay < OVERLAY_BUDGET_MS else "OVER"
    print(f"overlay shows: {overlay_verdict} the {OVERLAY_BUDGET_MS:.1f} ms budget "
          f"(worst median {worst_overlay:.3f} ms)")
    return 0 if worst < LATER_SHOW_BUDGET_MS and worst_overlay < OVERLAY_BUDGET_MS else 1


if __name__ == "__main__":
    sys.exit(main())
