#!/usr/bin/env python3
"""Real application switches on a private virtual desktop (Xvfb, openbox, XKB layouts us, de and ru):
xterm windows of made-up applications come to the front one after another, Tavrin gives each its
layout back, and the user locks another layout there. Checks that no choice is lost (every application
gets its last layout back, and appIMTracker.json lists the last choice of each at the end) and that
Tavrin's resident memory stays flat: VmRSS after a warm-up of 100 switches against after the last one,
growth under 1 MB.

    python3 bench/faults/switches.py [--build-dir build/test] [--switches 1000] [--applications 8]

With a sanitized build (build/test) the allocator keeps freed memory aside for a while; measure memory
on a build without sanitizers.
"""

import argparse
import os
import random
import re
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
# The desktop tests' harness, sessions and cases, imported by module name as ctest's PYTHONPATH has them.
sys.path[:0] = [os.path.join(HERE, "..", "..", "tests", "desktop", folder)
                 for folder in ("harness", "sessions", "cases")]
sys.path.insert(0, os.path.join(HERE, "..", "desktop"))


WARM_UP = 100
GROWTH_LIMIT_KIB = 1024
LAYOUTS = ("us", "de", "ru")


class LogFollower:
    """Tavrin's log read as it grows, without reading the whole file again on every look."""

    def __init__(self, tavrin):
        self.tavrin = tavrin
        self.file = open(tavrin._stderr_path, encoding="utf-8", errors="replace")
        self.text = ""

    def mark(self):
        self.text += self.file.read()
        return len(self.text)

    def wait_for(self, pattern, start, timeout=5.0):
        deadline = time.monotonic() + timeout
        compiled = re.compile(pattern)
        while True:
            self.text += self.file.read()
            found = compiled.search(self.text, start)
            if found:
                return found
            self.tavrin.assert_running()
            if time.monotonic() >= deadline:
                raise AssertionError(f"no log line like {pattern!r}; log:\n{self.text[start:][-3000:]}")
            time.sleep(0.005)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build-dir", default="build/test")
    parser.add_argument("--switches", type=int, default=1000)
    parser.add_argument("--applications", type=int, default=8)
    parser.add_argument("--seed", type=int, default=None)
    options = parser.parse_args()
    build = os.path.abspath(options.build_dir)
    os.environ["TAVRIN_BINARY"] = os.path.join(build, "src", "app", "tavrin")
    os.environ["TAVRIN_XKB_GROUP"] = os.path.join(build, "tests", "desktop", "tavrin_xkb_group")
    # After the variables above: the desktop harness reads them at import.
    from desktop import VirtualDesktop
    from measure import resident_kib
    from tavrin_app import Tavrin, read_tracker

    seed = options.seed if options.seed is not None else random.randrange(1 << 32)
    rng = random.Random(seed)
    names = [f"App{index}" for index in range(options.applications)]
    with VirtualDesktop(layouts=",".join(LAYOUTS)) as desktop:
        windows = [desktop.open_app(name) for name in names]
        desktop.activate(windows[-1])
        tavrin = Tavrin(desktop)
        tavrin.wait_until_ready()
        log = LogFollower(tavrin)
        remembered = {}  # application -> the group chosen last in it
        front = len(names) - 1
        warm_kib = None
        started = time.monotonic()
        for switch in range(1, options.switches + 1):
            front = rng.choice([index for index in range(len(names)) if index != front])
            name = names[front]
            mark = log.mark()
            desktop.activate(windows[front])
            # Past the restore: a choice made during it is not the user's.
            log.wait_for(rf"(Restored {name},|Learned current source for {name}:)", mark)
            group = desktop.current_source()
            if name in remembered and group != remembered[name]:
                raise AssertionError(f"switch {switch}: {name} got layout {LAYOUTS[group]} back, "
                                     f"not {LAYOUTS[remembered[name]]}")
            choice = rng.choice([g for g in range(len(LAYOUTS)) if g != group])
            mark = log.mark()
            desktop.switch_source(choice)
            log.wait_for(rf"Recorded user source for {name}: [^\n]*\[xkb:{LAYOUTS[choice]}\]", mark)
            remembered[name] = choice
            if switch == WARM_UP:
                warm_kib = resident_kib(tavrin.process.pid)
        elapsed = time.monotonic() - started
        end_kib = resident_kib(tavrin.process.pid)

        expected = {name: LAYOUTS[group] for name, group in remembered.items()}

        def tracker_layouts():
            tracker = read_tracker(desktop) or {}
            return {name: (entry.get("sourceID") or "").removeprefix("xkb:")
                    for name, entry in tracker.items()}
        deadline = time.monotonic() + 3
        while tracker_layouts() != expected and time.monotonic() < deadline:
            time.sleep(0.05)
        lost = {name: layout for name, layout in expected.items() if tracker_layouts().get(name) != layout}
        tavrin.assert_running()
        code = tavrin.stop()

    print(f"seed {seed}: {options.switches} switches among {len(names)} applications in {elapsed:.0f} s; "
          f"records lost {len(lost)}{' ' + str(lost) if lost else ''}; Tavrin ended with {code}")
    growth = None
    if warm_kib is not None:
        growth = end_kib - warm_kib
        print(f"VmRSS after {WARM_UP} switches {warm_kib} kB, after {options.switches} {end_kib} kB "
              f"({growth:+d} kB; limit +{GROWTH_LIMIT_KIB} kB)")
    return 0 if not lost and code == 0 and (growth is None or growth < GROWTH_LIMIT_KIB) else 1


if __name__ == "__main__":
    sys.exit(main())
