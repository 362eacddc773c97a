"""A short demonstration of Tavrin on its own virtual desktop, for machines without a display.

    python3 tests/desktop/demo.py <tavrin binary> <tavrin_xkb_group binary> [screenshot folder]

Starts a desktop with three keyboard layouts, runs Tavrin there as on a first start, switches layouts
and toggles Caps Lock, saves a screenshot of each moment and stops. Prints the screenshot folder.
"""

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
    shots = []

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
        shot("first-start")

        desktop.activate(editor)
        for group, name in ((1, "german"), (2, "russian"), (0, "english")):
            desktop.lock_group(group)
            tavrin.wait_for_hud()
            time.sleep(0.1)  # let the HUD paint before the screenshot
            shot(f"layout-{name}")

        for state in ("on", "off"):
            desktop.run("xdotool", "key", "Caps_Lock")
            tavrin.wait_for_hud(width=118 if state == "on" else None)
            time.sleep(0.1)
            shot(f"caps-lock-{state}")

        tavrin.stop()
        log = tavrin.log().strip()
        if log:
            print("Tavrin's log:")
            print("\n".join("  " + line for line in log.splitlines()[-12:]))
    print(f"Saved {len(shots)} screenshots in {folder}")


if __name__ == "__main__":
    main()
