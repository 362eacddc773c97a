"""A private, throw-away Hyprland session (headless) for driving the real Tavrin from outside.

    with HyprlandSession() as session:
        session.open_app("Foo")
        session.activate("Foo")

Run as the unprivileged test user as wayland_user_session describes. Hyprland (0.55 on: a Lua
configuration, hyprland.lua, given with --config) has no wlroots any more: its backend library,
aquamarine, draws only into buffers from a DRM device's allocator, even for a headless output, and
renders with OpenGL ES; WLR_BACKENDS and WLR_RENDERER mean nothing to it. It needs a KMS device
(/dev/dri/card*) and a render node (/dev/dri/renderD*): without them (CPU-only machines and containers
such as the lanes' roots) it aborts at once with "CBackend::create() failed!", also nested in another
compositor. So its tests skip there, also where sessions are required (see `machine_cannot`), and the
lanes run them in a virtual machine that has both (scripts/lane-vm.sh: a bochs display and vgem, Mesa
rendering in software). No seat manager serves the test user: Hyprland opens the devices itself
(libseat's noop backend). Windows are listed and focused through wlr-foreign-toplevel with wlrctl, as
in labwc; hyprctl (its IPC) says what Hyprland itself sees. The emulated machine's PS/2 keyboard is a real
keyboard to Hyprland, with the layouts us, de and ru: Tavrin's sources there are Hyprland's own layouts
(no IBus runs), switched from outside with `hyprctl switchxkblayout all N` as a key binding would.
"""

import glob
import json
import os
import shutil
import tempfile

from session import DesktopError
from wayland_user_session import ENV_DUMP, OUTPUT_HEIGHT, OUTPUT_WIDTH, ForeignToplevelSession

HYPRLAND_CONFIG = f"""\
hl.monitor({{ output = "", mode = "{OUTPUT_WIDTH}x{OUTPUT_HEIGHT}@60", position = "0x0", scale = 1 }})
hl.config({{ misc = {{ disable_hyprland_logo = true, disable_splash_rendering = true }},
             animations = {{ enabled = false }},
             input = {{ kb_layout = "us,de,ru", kb_variant = ",," }} }})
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
    announcement = (r"Session: Hyprland \(Wayland\): applications via foreign-toplevel, layouts via Hyprland IPC, "
                    r"Caps Lock via keyboard LEDs")
    sources = (("English (US)", "xkb:us"), ("German", "xkb:de"), ("Russian", "xkb:ru"))
    cannot_press_caps_lock = ("Tavrin reads Caps Lock from the keyboards' LEDs in Hyprland, and nothing outside the "
                              "emulated machine presses its keyboard's keys")

    @classmethod
    def machine_cannot(cls):
        if not glob.glob("/dev/dri/card*") or not glob.glob("/dev/dri/renderD*"):
            return ("no DRM device (/dev/dri/card* and renderD*): Hyprland 0.56 draws only into a DRM "
                    "device's buffers and aborts at start without one (\"CBackend::create() failed!\"); "
                    "the lanes run it in a virtual machine that has one")
        return None

    def _make_home(self):
        """A runtime folder of a short path: Hyprland's sockets are <runtime>/hypr/<a 62-character
        signature>/.socket2.sock, and a socket's path may not exceed 107 bytes (Hyprland then has no IPC,
        and hyprctl cannot connect)."""
        super()._make_home()
        self._runtime = tempfile.mkdtemp(prefix="th")
        os.chown(self._runtime, self.user.pw_uid, self.user.pw_gid)
        self.env["XDG_RUNTIME_DIR"] = self._runtime

    def close(self):
        super().close()
        if getattr(self, "_runtime", None):
            shutil.rmtree(self._runtime, ignore_errors=True)
            self._runtime = None

    def _compositor_command(self):
        config = os.path.join(self.home, "hyprland.lua")
        with open(config, "w", encoding="utf-8") as file:
            file.write(HYPRLAND_CONFIG)
        return ["Hyprland", "--config", config], {"HYPRLAND_NO_RT": "1", "HYPRLAND_NO_SD_NOTIFY": "1",
                                                  "HYPRLAND_NO_CRASHREPORTER": "1",
                                                  "LIBSEAT_BACKEND": "noop"}

    def hyprctl(self, *args):
        return self.run("hyprctl", *args).stdout

    def _keyboard(self):
        """The keyboard Hyprland marks main (the one last typed on), else the first: its j/devices entry;
        None while Hyprland does not answer or has no keyboard."""
        answer = self.run("hyprctl", "-j", "devices", check=False)
        if answer.returncode != 0:
            return None
        keyboards = json.loads(answer.stdout)["keyboards"]
        return next((keyboard for keyboard in keyboards if keyboard.get("main")), keyboards[0] if keyboards else None)

    def prepare_sources(self):
        """Hyprland's own layouts, English in effect; no input-method framework runs."""
        self.wait_for(lambda: (self._keyboard() or {}).get("layout") == "us,de,ru", 10,
                      message=lambda: f"Hyprland has no keyboard with the layouts us,de,ru: {self._keyboard()}; "
                                      f"its log:\n{self.log()}")
        self.switch_source(0)
        self.wait_for_source(0)

    def switch_source(self, index):
        answer = self.hyprctl("switchxkblayout", "all", str(index)).strip()
        if answer != "ok":
            raise DesktopError(f"hyprctl switchxkblayout all {index} answered {answer!r}")

    def current_source(self):
        keyboard = self._keyboard()
        return keyboard.get("active_layout_index") if keyboard else None
