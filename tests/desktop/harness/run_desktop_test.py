"""Runs one desktop test module on one kind of session, as ctest calls it:

    python3 run_desktop_test.py SESSION MODULE

When the session's compositor is not installed (or the session cannot start on this machine), the
test is skipped with exit status 77 (ctest's SKIP_RETURN_CODE) and a line saying why; but with
TAVRIN_REQUIRE_SESSIONS=1 (scripts/test.sh, hence CI, and the distribution lanes set it) a session
whose package this suite's package lists install must run, and its absence fails the test. A session
installed on a machine that lacks hardware it needs (Hyprland without a DRM render node) is skipped
everywhere, with a line saying so."""

import os
import sys
import unittest

from session import required_sessions
from sessions import session_class

SKIPPED = 77


def main():
    name, module = sys.argv[1], sys.argv[2]
    session = session_class(name)
    reason = session.unavailable()
    if reason is not None:
        required = required_sessions()
        if required is not None and session.package in required:
            print(f"FAILED: the {name} session cannot start: {reason}; TAVRIN_REQUIRE_SESSIONS=1 and this "
                  f"suite's package lists install {session.package}", file=sys.stderr)
            return 1
        print(f"SKIPPED: the {name} session cannot start here: {reason}"
              + ("" if required is None else f" ({session.package} is not in this suite's package lists)")
              + ("" if required is not None else "; set TAVRIN_REQUIRE_SESSIONS=1 to make this a failure"),
              file=sys.stderr)
        return SKIPPED
    lacking = session.machine_cannot()
    if lacking is not None:
        # No package can fix this, so it skips also where sessions are required; it says so loudly.
        print(f"SKIPPED: this machine cannot run the {name} session although it is installed: {lacking}",
              file=sys.stderr)
        return SKIPPED
    os.environ["TAVRIN_TEST_SESSION"] = name
    program = unittest.main(module=module, argv=[sys.argv[0], "-v"], exit=False)
    return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
