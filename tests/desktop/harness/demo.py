"""A short demonstration of Tavrin on its own virtual desktop, for machines without a display.

    python3 tests/desktop/harness/demo.py <tavrin binary> <tavrin_xkb_group binary> [screenshot folder]
                                          [--language LOCALE] [--preview <tavrin_view_preview binary>]

Starts a desktop with three keyboard layouts, runs Tavrin there in LOCALE (en_US.UTF-8 unless given)
as on a first start (its settings window opens), opens the tray menu, the help and the about windows,
switches layouts and toggles Caps Lock in an editor, saves a screenshot of each moment and stops. With
the preview program it also saves the settings window at each of its sections. Prints the folder.
"""

import argparse
import glob
import os
import time

from desktop import VirtualDesktop
from hud_size import HUD_MARGIN
from tavrin_app import ENGLISH, Tavrin

SECTIONS = ("general", "hint", "apps", "status", "about")


def main():
    parser = argparse.ArgumentParser(usage=__doc__.strip().splitlines()[2].strip())
    parser.add_argument("binary")
    parser.add_argument("xkb_group")
    parser.add_argument("folder", nargs="?", default="demo-screenshots")
    parser.add_argument("--language", default=ENGLISH)
    parser.add_argument("--preview")
    arguments = parser.parse_args()
    binary, xkb_group = os.path.abspath(arguments.binary), os.path.abspath(arguments.xkb_group)
    folder = os.path.abspath(arguments.folder)
    language = arguments.language
    os.makedirs(folder, exist_ok=True)
    for old in glob.glob(os.path.join(folder, "*.png")):
        os.remove(old)
    shots = []

    def settle():
        time.sleep(0.3)  # what was just shown gets painted before the screenshot

    def shot(name, area=None):
        path = os.path.join(folder, f"{len(shots) + 1:02d}-{name}.png")
        desktop.screenshot(path, area)
        shots.append(path)
        print(f"  {os.path.basename(path)}", flush=True)

    def window_area(window):
        x, y, width, height, _ = desktop.window_geometry(window)
        return x, y, width, height

    def hud_area(geometry):
        x, y, width, height, *_ = geometry
        return x - HUD_MARGIN, y - HUD_MARGIN, width + 2 * HUD_MARGIN, height + 2 * HUD_MARGIN

    with VirtualDesktop(layouts="us,de,ru") as desktop:
        desktop.tavrin_binary = binary
        desktop.xkb_group_binary = xkb_group
        print(f"Virtual desktop {desktop.display} with the layouts us, de and ru; home {desktop.home}; "
              f"Tavrin in {language}")
        editor = desktop.open_app("Editor")
        tavrin = Tavrin(desktop, first_run=True, language=language)
        tavrin.wait_until_ready()
        print("Tavrin runs in the tray. Screenshots:")
        settle()
        shot("first-start-settings")
        shot("settings-window", window_area(desktop.active_window()))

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
                shot(name, window_area(desktop.active_window()))
            else:
                shot(name)
                desktop.run("xdotool", "key", "Escape")

        desktop.activate(editor)
        # Tavrin gives the editor its input method back first; a switch before that would be undone.
        tavrin.wait_for_log(r"(Restored|Learned current source for) Editor")
        for group, name in ((1, "german"), (2, "russian"), (0, "english")):
            desktop.switch_source(group)
            hud = tavrin.wait_for_hud()
            settle()
            shot(f"layout-{name}")
            shot(f"hud-{name}", hud_area(hud))

        for state in ("on", "off"):
            # ON and OFF are as wide as a layout's name in some languages: the HUD that follows is
            # told by its coming after the last one went.
            tavrin.wait_for_hud_hidden()
            desktop.run("xdotool", "key", "Caps_Lock")
            hud = tavrin.wait_for_hud()
            settle()
            shot(f"caps-lock-{state}", hud_area(hud))

        tavrin.stop()
        log = tavrin.log().strip()
        if log:
            print("Tavrin's log:")
            print("\n".join("  " + line for line in log.splitlines()[-12:]))

        if arguments.preview:
            # The same settings window with fake services, opened at each section in turn.
            for section in SECTIONS:
                preview = desktop.spawn(os.path.abspath(arguments.preview), "settings", section,
                                        env={"LANG": language, "LC_ALL": language})
                window = desktop.wait_for(lambda: desktop.windows(pid=preview.pid), 10,
                                          message=f"the preview of {section} did not open")[0]
                settle()
                shot(f"settings-{section}", window_area(window))
                desktop.stop(preview)
    print(f"Saved {len(shots)} screenshots in {folder}")


if __name__ == "__main__":
    main()
