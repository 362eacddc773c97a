"""A private, throw-away Hyprland session (headless) for driving the real Tavrin from outside.

    with HyprlandSession() as session:
        session.open_app("Foo")
        session.activate("Foo")

Run as the unprivileged test user as wayland_user_session describes. Hyprland (0.55 on: a Lua
configuration, hyprland.lua, given with --config) has no wlroots any more: its backend library,
aquamarine, opens a headless output only next to a renderer, and the renderer needs a DRM render node
(/dev/dri/renderD*, a GPU or vgem); WLR_BACKENDS and WLR_RENDERER mean nothing to it. Where no render
node exists (CPU-only machines and containers such as the lanes') it aborts at once with
"CBackend::create() failed!", also nested in another compositor, so its tests are skipped there, also
where sessions are required (see `machine_cannot`). Windows are listed and focused through
wlr-foreign-toplevel with wlrctl, as in labwc; hyprctl (its IPC) says what Hyprland itself sees.
"""

import glob
import os

from wayland_user_session import ENV_DUMP, OUTPUT_HEIGHT, OUTPUT_WIDTH, ForeignToplevelSession

HYPRLAND_CONFIG = f"""\
hl.monitor({{ output = "", mode = "{OUTPUT_WIDTH}x{OUTPUT_HEIGHT}@60", position = "0x0", scale = 1 }})
hl.config({{ misc = {{ disable_hyprland_logo = true, disable_splash_rendering = true }},
             animations = {{ enabled = false }} }})
hl.on("hyprland.start", function ()
    hl.exec_cmd([[sh -c '{ENV_DUMP}']])
end)
"""


class HyprlandSession(ForeignToplevelSession):
    name = "hyprland"
    package = "hyprland"
    programs = ("Hyprland", "hyprctl", "Xwayland", "foot", "grim", "wlrctl")
    session_variables = ("WAYLAND_DISPLAY", "DISPLAY", "HYPRLAND_INSTANCE_SIGNATURE")
    start_timeout = 60.0

    @classmethod
    def machine_cannot(cls):
        if not glob.glob("/dev/dri/renderD*"):
            return ("no DRM render node (/dev/dri/renderD*): Hyprland 0.56 has no software renderer and "
                    "aborts at start without one (\"CBackend::create() failed!\")")
        return None

    def _compositor_command(self):
        config = os.path.join(self.home, "hyprland.lua")
        with open(config, "w", encoding="utf-8") as file:
            file.write(HYPRLAND_CONFIG)
        return ["Hyprland", "--config", config], {"HYPRLAND_NO_RT": "1", "HYPRLAND_NO_SD_NOTIFY": "1",
                                                  "HYPRLAND_NO_CRASHREPORTER": "1"}

    def hyprctl(self, *args):
        return self.run("hyprctl", *args).stdout
