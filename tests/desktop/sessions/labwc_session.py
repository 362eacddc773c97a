"""A private, throw-away labwc session (wlroots, headless, pixman) for driving the real Tavrin from
outside.

    with LabwcSession() as session:
        session.open_app("Foo")
        session.activate("Foo")

Run as the unprivileged test user as wayland_user_session describes. labwc starts headless as any
wlroots compositor does: WLR_BACKENDS=headless (one virtual output), WLR_RENDERER=pixman (no GPU),
WLR_LIBINPUT_NO_DEVICES=1 (no keyboard or mouse), with its configuration folder given by -C (an rc.xml
that keeps Xwayland running) and the start-up command by -s. labwc has no IPC of its own: windows are
listed and focused through wlr-foreign-toplevel with wlrctl, as a task bar does.
"""

import os

from wayland_user_session import ENV_DUMP, ForeignToplevelSession

RC_XML = """\
<?xml version="1.0"?>
<labwc_config>
  <core>
    <xwaylandPersistence>yes</xwaylandPersistence>
  </core>
</labwc_config>
"""


class LabwcSession(ForeignToplevelSession):
    name = "labwc"
    package = "labwc"
    programs = ("labwc", "Xwayland", "foot", "grim", "wlrctl")
    # LABWC_VER tells Tavrin it runs labwc 0.8.2 or later, whose layouts it reads; IBus takes precedence.
    announcement = (r"Session: labwc \(Wayland\): applications via foreign-toplevel, layouts via the Wayland "
                    r"keyboard")
    session_variables = ("WAYLAND_DISPLAY", "DISPLAY", "LABWC_PID", "LABWC_VER")

    def _compositor_command(self):
        config = os.path.join(self.home, "labwc")
        os.makedirs(config, exist_ok=True)
        with open(os.path.join(config, "rc.xml"), "w", encoding="utf-8") as file:
            file.write(RC_XML)
        return (["labwc", "-C", config, "-s", f"sh -c '{ENV_DUMP}'"],
                {"WLR_BACKENDS": "headless", "WLR_LIBINPUT_NO_DEVICES": "1", "WLR_RENDERER": "pixman"})
