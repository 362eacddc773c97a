#!/usr/bin/env python3
"""fcitx5 and IBus killed (SIGKILL) and started again many times while applications switch, with Tavrin
running on a private virtual desktop: the scenario of tests/desktop/cases/test_faults.py, with more restarts.
Tavrin must keep running and still give each application its input method back afterwards; its
resident memory (VmRSS) before the first kill, after the first restart (the HUD and the backends have
then done everything once) and after the last restart is printed.

    python3 bench/faults/daemon_restarts.py [--build-dir build/test] [--restarts 20]
                                            [--framework fcitx5|ibus|both]
"""

import argparse
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
# The desktop tests' harness, sessions and cases, imported by module name as ctest's PYTHONPATH has them.
sys.path[:0] = [os.path.join(HERE, "..", "..", "tests", "desktop", folder)
                 for folder in ("harness", "sessions", "cases")]
sys.path.insert(0, os.path.join(HERE, "..", "desktop"))

RESULTS = []


def measured(case_class, restarts):
    class Measured(case_class):
        def note_memory(self, tavrin, moment):
            from measure import resident_kib  # by now the desktop harness has read its variables
            RESULTS.append((case_class.__name__, moment, resident_kib(tavrin.process.pid)))
    Measured.restarts = restarts
    Measured.__name__ = Measured.__qualname__ = case_class.__name__
    return Measured


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build-dir", default="build/test")
    parser.add_argument("--restarts", type=int, default=20)
    parser.add_argument("--framework", choices=("fcitx5", "ibus", "both"), default="both")
    options = parser.parse_args()
    build = os.path.abspath(options.build_dir)
    os.environ["TAVRIN_BINARY"] = os.path.join(build, "src", "app", "tavrin")
    os.environ["TAVRIN_XKB_GROUP"] = os.path.join(build, "tests", "desktop", "tavrin_xkb_group")
    import test_faults  # after the variables above: the desktop harness reads them at import

    cases = {"fcitx5": test_faults.Fcitx5RestartsTest, "ibus": test_faults.IBusRestartsTest}
    chosen = cases if options.framework == "both" else {options.framework: cases[options.framework]}
    suite = unittest.TestSuite(measured(case_class, options.restarts)(
        "test_memory_outlives_repeated_crashes_of_the_daemon") for case_class in chosen.values())
    outcome = unittest.TextTestRunner(verbosity=2).run(suite)

    for framework, case_class in chosen.items():
        values = {moment: kib for name, moment, kib in RESULTS if name == case_class.__name__}
        if "before" in values and "after" in values:
            print(f"{framework}: {options.restarts} kills and restarts, Tavrin kept running; VmRSS before "
                  f"{values['before']} kB, after the first restart {values['first']} kB, after the last "
                  f"{values['after']} kB ({values['after'] - values['first']:+d} kB since the first)")
        else:
            print(f"{framework}: did not get through the restarts")
    return 0 if outcome.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
