"""Every kind of session the desktop tests run on, by name: the name is TAVRIN_TEST_SESSION's value, the
ctest label session-<name> and the argument of tavrin_add_desktop_test's SESSION."""

import importlib

SESSIONS = {
    "x11": ("desktop", "X11Session"),
    "kwin": ("kwin_session", "KWinSession"),
    "gnome": ("gnome_session", "GnomeSession"),
    "sway": ("sway_session", "SwaySession"),
    "labwc": ("labwc_session", "LabwcSession"),
    "hyprland": ("hyprland_session", "HyprlandSession"),
    "niri": ("niri_session", "NiriSession"),
}


def session_class(name):
    module, cls = SESSIONS[name]
    return getattr(importlib.import_module(module), cls)
