"""labwc's own layouts, with no fcitx5 or IBus: Tavrin reads the keymap and the modifiers labwc sends
its own wl_keyboard (labwc sends them to every client from 0.8.2 on), so a switch shows the HUD and is
remembered per application, and Caps Lock shows, though nothing can restore a layout there.

labwc leaves virtual keyboards out of what it sends everyone (0.9 on), so the keyboard here is a real
input device: a uinput keyboard made by the test (root), which labwc finds through wlroots' libinput
backend (WLR_BACKENDS=headless,libinput, libseat's noop backend as the test user opens the device
itself). That needs /dev/uinput and udev's database of input devices, which the lanes' virtual machine
has (scripts/lane-vm.sh loads uinput; this test starts udevd there when none runs); elsewhere the test
skips, saying why. labwc switches layouts on Alt+Shift (XKB_DEFAULT_OPTIONS=grp:alt_shift_toggle)
between us, de and ru (XKB_DEFAULT_LAYOUT), pressed on that keyboard, so the test knows labwc's layout
by counting its own presses: labwc tells no program which layout is current."""

import fcntl
import glob
import os
import re
import struct
import subprocess
import sys
import time
import unittest

from labwc_session import LabwcSession
from scenarios import CAPS_OFF_WIDTH, CAPS_ON_WIDTH
from session import TIME_SCALE
from tavrin_app import TavrinTestCase, layout_hud_width, wait_for_tracker

SKIPPED = 77
IN_LANE_VM = os.path.isdir("/run/lane-vm")  # scripts/lane-vm.sh mounts its share there
LAYOUTS = (("English (US)", "xkb:us"), ("German", "xkb:de"), ("Russian", "xkb:ru"))

# linux/input-event-codes.h and linux/uinput.h
EV_SYN, EV_KEY, SYN_REPORT = 0x00, 0x01, 0
KEY_LEFTSHIFT, KEY_CAPSLOCK, KEY_LEFTALT = 42, 58, 56
UI_SET_EVBIT, UI_SET_KEYBIT, UI_DEV_SETUP, UI_DEV_CREATE, UI_DEV_DESTROY = \
    0x40045564, 0x40045565, 0x405c5503, 0x5501, 0x5502
BUS_VIRTUAL = 0x06
KEYBOARD_NAME = "Tavrin test keyboard"


def lacking():
    """Why this machine cannot give labwc a real keyboard, or None."""
    if os.geteuid() != 0:
        return "needs root to make a uinput keyboard"
    if not os.path.exists("/dev/uinput"):
        return ("no /dev/uinput: labwc sends the keyboard's modifiers to every client only for a real "
                "keyboard device; the lanes' virtual machine has one")
    if not os.path.exists("/run/udev/control") and not IN_LANE_VM:
        return "no udev runs, so libinput would see no keyboard (the lanes' virtual machine starts one)"
    return None


class UinputKeyboard:
    """A keyboard device of its own, through /dev/uinput; its event device readable by the test user."""

    KEYS = (KEY_LEFTSHIFT, KEY_CAPSLOCK, KEY_LEFTALT)

    def __init__(self):
        self.fd = os.open("/dev/uinput", os.O_WRONLY | os.O_NONBLOCK)
        fcntl.ioctl(self.fd, UI_SET_EVBIT, EV_KEY)
        # libinput takes a device with letter keys for a keyboard.
        for key in (*self.KEYS, *range(16, 26), *range(30, 39), *range(44, 51)):
            fcntl.ioctl(self.fd, UI_SET_KEYBIT, key)
        setup = struct.pack("HHHH80sI", BUS_VIRTUAL, 0x1209, 0x7a1, 1, KEYBOARD_NAME.encode(), 0)
        fcntl.ioctl(self.fd, UI_DEV_SETUP, setup)
        fcntl.ioctl(self.fd, UI_DEV_CREATE)
        self.device = self._event_device()

    def _event_device(self):
        deadline = time.monotonic() + 10 * TIME_SCALE
        while time.monotonic() < deadline:
            for name_file in glob.glob("/sys/class/input/event*/device/name"):
                with open(name_file, encoding="utf-8") as file:
                    if file.read().strip() == KEYBOARD_NAME:
                        device = "/dev/input/" + name_file.split("/")[4]
                        if os.path.exists(device):
                            return device
            time.sleep(0.05)
        raise AssertionError("the uinput keyboard got no event device")

    def share_with(self, user):
        subprocess.run(["udevadm", "settle", "--timeout=30"], check=False)
        os.chown(self.device, user.pw_uid, user.pw_gid)

    def _send(self, key, value):
        now = time.time()
        seconds, microseconds = int(now), int((now % 1) * 1e6)
        os.write(self.fd, struct.pack("llHHi", seconds, microseconds, EV_KEY, key, value) +
                 struct.pack("llHHi", seconds, microseconds, EV_SYN, SYN_REPORT, 0))

    def press(self, *keys):
        """Holds the keys down in order, then lets them go in the reverse order."""
        for key in keys:
            self._send(key, 1)
            time.sleep(0.03)
        for key in reversed(keys):
            self._send(key, 0)
            time.sleep(0.03)

    def close(self):
        fcntl.ioctl(self.fd, UI_DEV_DESTROY)
        os.close(self.fd)


class LabwcKeyboardSession(LabwcSession):
    """labwc on its headless output and the uinput keyboard, with the layouts us, de and ru, and no
    input-method framework: Tavrin's sources are labwc's own layouts."""

    announcement = (r"Session: labwc \(Wayland\): applications via foreign-toplevel, layouts via the Wayland "
                    r"keyboard \(shown and remembered; restoring needs fcitx5 or IBus\), Caps Lock via the "
                    r"Wayland keyboard")
    sources = LAYOUTS

    def __init__(self):
        super().__init__()
        self.keyboard = None
        self.udevd = None
        self.layout = 0  # labwc's, as the presses here moved it

    def start(self):
        if IN_LANE_VM and not os.path.exists("/run/udev/control"):
            # The machine runs nothing but the tests: libinput needs udev's database of the devices.
            self.udevd = subprocess.Popen(["/usr/lib/systemd/systemd-udevd"], stdout=subprocess.DEVNULL,
                                          stderr=subprocess.DEVNULL)
            deadline = time.monotonic() + 30 * TIME_SCALE
            while not os.path.exists("/run/udev/control") and time.monotonic() < deadline:
                time.sleep(0.05)
            subprocess.run(["udevadm", "trigger", "--action=add", "--subsystem-match=input"], check=False)
        self.keyboard = UinputKeyboard()
        super().start()

    def _start_session(self):
        self.keyboard.share_with(self.user)
        super()._start_session()

    def _compositor_command(self):
        command, environment = super()._compositor_command()
        environment = {name: value for name, value in environment.items() if name != "WLR_LIBINPUT_NO_DEVICES"}
        environment.update({"WLR_BACKENDS": "headless,libinput", "LIBSEAT_BACKEND": "noop",
                            "XKB_DEFAULT_LAYOUT": "us,de,ru", "XKB_DEFAULT_OPTIONS": "grp:alt_shift_toggle"})
        return command, environment

    def prepare_sources(self):
        pass  # no framework: labwc's own layouts

    def tap_modifier(self):
        """A modifier pressed and let go: labwc tells every client the modifiers, with the layout."""
        self.keyboard.press(KEY_LEFTSHIFT)

    def switch_source(self, index):
        while self.layout != index:
            self.keyboard.press(KEY_LEFTALT, KEY_LEFTSHIFT)
            self.layout = (self.layout + 1) % len(LAYOUTS)

    def current_source(self):
        return self.layout

    def press_caps_lock(self):
        self.keyboard.press(KEY_CAPSLOCK)

    def close(self):
        super().close()
        if self.keyboard:
            self.keyboard.close()
        if self.udevd:
            self.stop(self.udevd)


class LabwcOwnLayoutsTest(TavrinTestCase):
    def setUp(self):
        self.desktop = LabwcKeyboardSession()
        self.desktop.start()
        self.addCleanup(self.desktop.close)

    def source(self, index):
        name, source_id = LAYOUTS[index]
        return re.escape(f"{name} [{source_id}]")

    def start_tavrin_behind(self, *applications):
        for application in applications:
            self.desktop.open_app(application)
        tavrin = self.start_tavrin(preferences={"hudDuration": 3 * TIME_SCALE})
        self.assertRegex(tavrin.output(), self.desktop.announcement)
        # labwc tells nobody the layout until a modifier changes: Tavrin waits for that, guessing nothing.
        self.desktop.tap_modifier()
        tavrin.wait_for_log(rf"Captured initial {applications[-1]}: {self.source(0)}", timeout=10 * TIME_SCALE)
        return tavrin

    def test_a_switch_shows_the_hud_and_is_remembered_for_the_application(self):
        tavrin = self.start_tavrin_behind("Foo", "Bar")
        before = self.desktop.screenshot(os.path.join(self.desktop.home, "before.png"))
        self.desktop.switch_source(1)
        width = layout_hud_width(LAYOUTS[1][0])
        hud = tavrin.wait_for_hud(width=width, timeout=3 * TIME_SCALE)
        self.assert_drawn(hud, before, "labwc-own-layouts-hud.png", tavrin)
        tavrin.wait_for_log(rf"Recorded user source for Bar: {self.source(1)}")

        mark = len(tavrin.log())
        self.desktop.activate("Foo")
        tavrin.wait_for_log(r"Activated Foo, generation", start=mark)
        self.desktop.switch_source(2)
        tavrin.wait_for_log(rf"Recorded user source for Foo: {self.source(2)}", start=mark)
        wait_for_tracker(self.desktop, {"Foo": {"name": LAYOUTS[2][0], "sourceID": LAYOUTS[2][1]},
                                        "Bar": {"name": LAYOUTS[1][0], "sourceID": LAYOUTS[1][1]}})

        # Back to Bar: labwc cannot be asked for German, so Russian stays, Bar's memory too, and Tavrin
        # said once why.
        mark = len(tavrin.log())
        self.desktop.activate("Bar")
        tavrin.wait_for_log(rf"Restored Bar, target={self.source(1)}, selected=false, actual={self.source(2)}",
                            start=mark)
        self.assertEqual(tavrin.output().count("labwc lets no program switch its keyboard layouts"), 1,
                         tavrin.output())
        wait_for_tracker(self.desktop, key="Bar", expected={"name": LAYOUTS[1][0], "sourceID": LAYOUTS[1][1]})

    def test_caps_lock_shows_on_then_off(self):
        tavrin = self.start_tavrin_behind("Foo")
        self.desktop.press_caps_lock()
        tavrin.wait_for_hud(width=CAPS_ON_WIDTH, timeout=3 * TIME_SCALE)
        tavrin.wait_for_hud_hidden(timeout=10 * TIME_SCALE)
        self.desktop.press_caps_lock()
        tavrin.wait_for_hud(width=CAPS_OFF_WIDTH, timeout=3 * TIME_SCALE)


# Where the machine has no real keyboard to give labwc, the whole module skips (ctest's SKIP_RETURN_CODE)
# as run_desktop_test.py makes it skip for a session that cannot start.
if lacking() is not None:
    print(f"SKIPPED: labwc's own layouts need a real keyboard device: {lacking()}", file=sys.stderr)
    sys.exit(SKIPPED)

if __name__ == "__main__":
    unittest.main()
