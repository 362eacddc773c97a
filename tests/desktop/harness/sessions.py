"""Every kind of session the desktop tests run on, by name, as the list sessions/sessions.txt gives them:
the name is TAVRIN_TEST_SESSION's value, the ctest label session-<name> and the argument of
tavrin_add_desktop_test's SESSION; TavrinDesktopTest.cmake reads the same list."""

import importlib
import os
import re

SESSION_LIST = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sessions",
                                            "sessions.txt"))


def read_session_list(path=SESSION_LIST):
    """{name: (module, class name)} from the list at `path`; a malformed line is an error naming it."""
    sessions = {}
    with open(path, encoding="utf-8") as file:
        for number, line in enumerate(file, 1):
            if line.startswith("#") or not line.strip():
                continue
            fields = line.split()
            if len(fields) < 3 or not re.fullmatch(r"[a-z0-9_]+", fields[0]):
                raise ValueError(f"{path}:{number}: want 'name module class [label...]', got {line.strip()!r}")
            if fields[0] in sessions:
                raise ValueError(f"{path}:{number}: the session {fields[0]} is listed twice")
            sessions[fields[0]] = (fields[1], fields[2])
    return sessions


SESSIONS = read_session_list()


def session_class(name):
    module, cls = SESSIONS[name]
    found = getattr(importlib.import_module(module), cls)
    # The class's own name makes its folders, its log lines and (wlroots) XDG_CURRENT_DESKTOP.
    if found.name != name:
        raise ValueError(f"{SESSION_LIST} lists {module}.{cls} as {name!r}, but its name is {found.name!r}")
    return found


def session_variables():
    """The session_variables of every listed kind (and so of their common base): the test run's values
    of these stay out of every session."""
    return tuple(dict.fromkeys(variable for name in SESSIONS for variable in session_class(name).session_variables))
