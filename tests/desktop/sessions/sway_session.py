"""A private, throw-away sway session (headless, pixman) for driving the real Tavrin from outside.

    with SwaySession() as session:
        foo = session.open_app("Foo")
        session.activate("Foo")

Run as the unprivileged test user as wayland_user_session describes; sway is driven through swaymsg
(its IPC), as a user's key bindings would. Headless sway has no keyboard: prepare_sources gives it one
with the layouts us, de and ru (tavrin_virtual_keyboard, a zwp_virtual_keyboard_v1 client), and the
sources are sway's own layouts, switched with `input type:keyboard xkb_switch_layout N` as a key
binding does. The IBus engines instead: prepare_ibus_sources.
"""

import json
import os
import re

from session import XKB_SOURCES, DesktopError
from wayland_user_session import ENV_DUMP, IBUS_SOURCES, OUTPUT_HEIGHT, OUTPUT_WIDTH, TestUserSession

VIRTUAL_KEYBOARD = os.environ.get("TAVRIN_VIRTUAL_KEYBOARD", "tavrin_virtual_keyboard")

SWAY_CONFIG = f"""\
xwayland enable
output HEADLESS-1 resolution {OUTPUT_WIDTH}x{OUTPUT_HEIGHT} scale {{scale}}
default_border pixel 2
input type:keyboard xkb_layout us,de,ru
exec sh -c '{ENV_DUMP}'
"""


class SwaySession(TestUserSession):
    name = "sway"
    package = "sway"
    programs = ("sway", "Xwayland", "foot", "grim")
    session_variables = ("WAYLAND_DISPLAY", "DISPLAY", "SWAYSOCK")
    cannot_click = ("headless sway has no pointer device, so no window gets a pointer to be clicked with "
                    "(a virtual pointer needs wlrctl, which Debian 12 lacks)")
    cannot_press_caps_lock = ("Tavrin reads Caps Lock from the keyboards' LEDs (/sys/class/leds) on sway, and a "
                              "virtual keyboard has none")
    announcement = (r"Session: sway \(Wayland\): applications via foreign-toplevel, layouts via sway IPC, "
                    r"Caps Lock via keyboard LEDs")
    sources = XKB_SOURCES
    restore_timeout = 1.0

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

    # --- sway's own layouts ----------------------------------------------------------------------

    def keyboards(self):
        """The keyboards sway lists, as get_inputs describes them."""
        return [device for device in json.loads(self.swaymsg("-t", "get_inputs", "--raw"))
                if device.get("type") == "keyboard"]

    def add_keyboard(self, layouts="us,de,ru"):
        """A virtual keyboard with these XKB layouts, until the session ends; returns its process once sway
        lists it with as many layouts."""
        count = len(layouts.split(","))
        process, _ = self.spawn_telling(lambda fd: (VIRTUAL_KEYBOARD, layouts, fd), "the virtual keyboard",
                                        timeout=10)
        self.wait_for(lambda: any(len(keyboard.get("xkb_layout_names", [])) == count
                                  for keyboard in self.keyboards()), 5,
                      message=lambda: f"sway lists no keyboard with {layouts}: {self.keyboards()}")
        return process

    def prepare_sources(self):
        """A keyboard with the layouts of `sources` (us, de, ru), the first in effect."""
        if self.sources is IBUS_SOURCES:
            super().prepare_sources()
            return
        self.add_keyboard()
        self.switch_source(0)
        self.wait_for_source(0)

    def prepare_ibus_sources(self):
        """IBus's engines instead of sway's layouts (IBus goes first where it runs); sway keeps a keyboard
        with its layouts, so both are there."""
        self.add_keyboard()
        self.sources = IBUS_SOURCES
        self.prepare_sources()

    def switch_source(self, index):
        if self.sources is IBUS_SOURCES:
            super().switch_source(index)
            return
        self.swaymsg(f"input type:keyboard xkb_switch_layout {index}")

    def current_source(self):
        if self.sources is IBUS_SOURCES:
            return super().current_source()
        keyboards = [keyboard for keyboard in self.keyboards() if keyboard.get("xkb_layout_names")]
        if not keyboards:
            raise DesktopError("sway lists no keyboard with layouts")
        return keyboards[0].get("xkb_active_layout_index")
