"""A short demonstration of Tavrin on its own virtual desktop, for machines without a display.

    python3 tests/desktop/demo.py <tavrin binary> <tavrin_xkb_group binary> [screenshot folder]

Starts a desktop with three keyboard layouts, runs Tavrin there as on a first start (its settings
window opens), opens the tray menu, the help and the about windows, switches layouts and toggles Caps
Lock in an editor, saves a screenshot of each moment and stops. Prints the screenshot folder.
"""

import glob
import os
import sys
import time

from desktop import VirtualDesktop
from tavrin_app import Tavrin


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__.strip().splitlines()[2].strip())
    binary, xkb_group = (os.path.abspath(a) for a in sys.argv[1:3])
    folder = os.path.abspath(sys.argv[3] if len(sys.argv) == 4 else "demo-screenshots")
    os.makedirs(folder, exist_ok=True)
    for old in glob.glob(os.path.join(folder, "*.png")):
        os.remove(old)
    shots = []

    def settle():
        time.sleep(0.3)  # what was just shown gets painted before the screenshot

    def shot(name):
        path = os.path.join(folder, f"{len(shots) + 1:02d}-{name}.png")
        desktop.screenshot(path)
        shots.append(path)
        print(f"  {os.path.basename(path)}", flush=True)

    with VirtualDesktop(layouts="us,de,ru") as desktop:
        desktop.tavrin_binary = binary
        desktop.xkb_group_binary = xkb_group
        print(f"Virtual desktop {desktop.display} with the layouts us, de and ru; home {desktop.home}")
        editor = desktop.open_xterm("Editor")
        tavrin = Tavrin(desktop, first_run=True)
        tavrin.wait_until_ready()
        print("Tavrin runs in the tray. Screenshots:")
        settle()
        shot("first-start-settings")

        icon = desktop.wait_for(tavrin.tray_icon, 5, message="no tray icon")
        # The menu's enabled items: settings, help, about, quit.
        for downs, name in ((0, "tray-menu"), (2, "help"), (3, "about")):
            before = set(tavrin.windows())
            desktop.run("xdotool", "mousemove", "--window", icon, "5", "5", "click", "3")
            desktop.wait_for(lambda: set(tavrin.windows()) - before, 5, message="no tray menu")
            settle()
            if downs:
                desktop.run("xdotool", "key", *["Down"] * downs, "Return")
                desktop.wait_for(lambda: desktop.active_window() in tavrin.windows(), 5,
                                 message=f"the {name} window did not come to the front")
                settle()
            shot(name)
            if not downs:
                desktop.run("xdotool", "key", "Escape")

        desktop.activate(editor)
        # Tavrin gives the editor its input method back first; a switch before that would be undone.
        tavrin.wait_for_log(r"(Restored|Learned current source for) Editor")
        for group, name in ((1, "german"), (2, "russian"), (0, "english")):
            desktop.lock_group(group)
            tavrin.wait_for_hud()
            settle()
            shot(f"layout-{name}")

        for state in ("on", "off"):
            desktop.run("xdotool", "key", "Caps_Lock")
            tavrin.wait_for_hud(width=118 if state == "on" else None)
            settle()
            shot(f"caps-lock-{state}")

        tavrin.stop()
        log = tavrin.log().strip()
        if log:
            print("Tavrin's log:")
            print("\n".join("  " + line for line in log.splitlines()[-12:]))
    print(f"Saved {len(shots)} screenshots in {folder}")


if __name__ == "__main__":
    main()
