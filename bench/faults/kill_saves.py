#!/usr/bin/env python3
"""Kills the save loop of settings.json and appIMTracker.json with SIGKILL at random moments, each file
both in place and as a symbolic link to a file in another folder, and checks after every kill that the
file still reads whole and that a link is still the same link.

    python3 bench/faults/kill_saves.py [--build-dir build/test] [--kills 1000] [--max-delay-ms 60]

Uses tests/settings/SaveUntilKilled.cpp (target save_until_killed), which saves as Tavrin does until a
timer kills it. Prints, per case, the kills, the unreadable files (the goal: 0) and the links kept, and
exits with 1 when a file was unreadable or a link lost.
"""

import argparse
import json
import os
import random
import signal
import subprocess
import sys
import tempfile

ENTRIES = 300  # what save_until_killed writes in every save
CASES = (("settings", "settings.json", False), ("tracker", "appIMTracker.json", False),
         ("settings", "settings.json", True), ("tracker", "appIMTracker.json", True))


def readable(path, which):
    """Whether the file decodes as JSON with all the entries of one save; a torn write never does."""
    try:
        with open(path, encoding="utf-8") as file:
            document = json.load(file)
    except (OSError, ValueError):
        return False
    if which == "settings":
        return isinstance(document, dict) and len(document.get("appInputMethodRules", ())) == ENTRIES
    return isinstance(document, dict) and len(document) == ENTRIES


def run_case(binary, which, file_name, through_link, kills, max_delay_us, rng):
    unreadable = links_kept = killed = 0
    with tempfile.TemporaryDirectory(prefix="tavrin-kill-saves-") as data:
        path = os.path.join(data, "Tavrin", file_name)
        target = os.path.join(data, "elsewhere", file_name)
        arguments = [binary, which, data, ""] + (["link"] if through_link else [])
        for _ in range(kills):
            arguments[3] = str(rng.randrange(max_delay_us))
            result = subprocess.run(arguments, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                    timeout=60)
            if result.returncode != -signal.SIGKILL:
                sys.exit(f"save_until_killed ended with {result.returncode}, not SIGKILL: "
                         f"{result.stderr.decode(errors='replace')}")
            killed += 1
            if not readable(path, which):
                unreadable += 1
            if through_link and os.path.islink(path) and os.path.realpath(path) == os.path.realpath(target):
                links_kept += 1
    return killed, unreadable, links_kept


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build-dir", default="build/test")
    parser.add_argument("--kills", type=int, default=1000, help="kills per file and case")
    parser.add_argument("--max-delay-ms", type=float, default=60.0,
                        help="the kill comes at a random moment up to this long into the save loop")
    parser.add_argument("--seed", type=int, default=None)
    options = parser.parse_args()
    binary = os.path.join(options.build_dir, "tests", "settings", "save_until_killed")
    if not os.access(binary, os.X_OK):
        sys.exit(f"{binary} is missing: cmake --build {options.build_dir} --target save_until_killed")
    seed = options.seed if options.seed is not None else random.randrange(1 << 32)
    rng = random.Random(seed)
    print(f"seed {seed}, {options.kills} kills per case, up to {options.max_delay_ms} ms into the saves")

    failed = False
    for which, file_name, through_link in CASES:
        killed, unreadable, links_kept = run_case(binary, which, file_name, through_link, options.kills,
                                                  int(options.max_delay_ms * 1000), rng)
        case = file_name + (" through a symbolic link" if through_link else "")
        links = f", links kept {links_kept}/{killed}" if through_link else ""
        print(f"{case}: kills {killed}, unreadable files {unreadable}{links}", flush=True)
        failed |= unreadable > 0 or (through_link and links_kept != killed)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
