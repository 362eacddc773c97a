"""A private, throw-away sway session (headless, pixman) for driving the real Tavrin from outside.

    with SwaySession() as session:
        foo = session.open_app("Foo")
        session.activate("Foo")

Run as the unprivileged test user as wayland_user_session describes; sway is driven through swaymsg
(its IPC), as a user's key bindings would.
"""

import json
import os
import re

from wayland_user_session import ENV_DUMP, OUTPUT_HEIGHT, OUTPUT_WIDTH, TestUserSession

SWAY_CONFIG = f"""\
xwayland enable
output HEADLESS-1 resolution {OUTPUT_WIDTH}x{OUTPUT_HEIGHT} scale {{scale}}
default_border pixel 2
exec sh -c '{ENV_DUMP}'
"""


class SwaySession(TestUserSession):
    name = "sway"
    package = "sway"
    programs = ("sway", "Xwayland", "foot", "grim")
    session_variables = ("WAYLAND_DISPLAY", "DISPLAY", "SWAYSOCK")
    cannot_click = ("headless sway has no pointer device, so no window gets a pointer to be clicked with "
                    "(a virtual pointer needs wlrctl, which Debian 12 lacks)")

    def __init__(self, scale=1):
        """The output has OUTPUT_WIDTH x OUTPUT_HEIGHT pixels at `scale`."""
        super().__init__()
        self.scale = scale

    @property
    def offers_fractional_scale(self):
        """wp_fractional_scale_v1 came with wlroots 0.17, so sway 1.9."""
        version = re.search(r"(\d+)\.(\d+)", self.run("sway", "--version").stdout)
        return version is not None and tuple(map(int, version.groups())) >= (1, 9)

    def _compositor_command(self):
        config = os.path.join(self.home, "sway.config")
        with open(config, "w", encoding="utf-8") as file:
            file.write(SWAY_CONFIG.format(scale=self.scale))
        return ["sway", "-c", config], {"WLR_BACKENDS": "headless", "WLR_LIBINPUT_NO_DEVICES": "1",
                                        "WLR_RENDERER": "pixman"}

    @property
    def sway(self):
        return self.compositor

    # --- sway's IPC ------------------------------------------------------------------------------

    def swaymsg(self, *args):
        return self.run("swaymsg", *args).stdout

    def tree(self):
        return json.loads(self.swaymsg("-t", "get_tree", "--raw"))

    def views(self):
        """Every window sway manages, as (app id or X11 class, node) pairs."""
        found = []

        def visit(node):
            if node.get("type") in ("con", "floating_con") and node.get("pid"):
                key = node.get("app_id") or (node.get("window_properties") or {}).get("class")
                found.append((key, node))
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                visit(child)
        visit(self.tree())
        return found

    def count(self, app_id):
        return sum(1 for key, _ in self.views() if key == app_id)

    def focused(self):
        """The app id (or X11 class) of the focused window, or None."""
        for key, node in self.views():
            if node.get("focused"):
                return key
        return None

    def fullscreen(self, app_id):
        self.swaymsg(f"[app_id={app_id}] fullscreen enable")

    def _focus(self, app_id):
        self.swaymsg(f"[app_id={app_id}] focus")
