"""Saves what KWin composites as a PNG, through its ScreenShot2 D-Bus interface (the session must run
KWin with KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1). KWin writes the raw pixels into a pipe passed as a
file descriptor, which gdbus cannot do, so this runs on the system's Python with its GObject bindings:
    /usr/bin/python3 kwin_screenshot.py <path.png>
Exits with CANCELLED when KWin offers the interface but cancels every capture: KWin 6 without OpenGL
compositing (no render node) cannot draw one."""

import os
import subprocess
import sys

CANCELLED = 3
ARGB32_PREMULTIPLIED = 6  # QImage::Format_ARGB32_Premultiplied: B, G, R, A in memory


def capture_workspace():
    # Imported here: the harness imports this module for CANCELLED on a Python without GObject bindings.
    from gi.repository import Gio, GLib
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    read_end, write_end = os.pipe()
    descriptors = Gio.UnixFDList.new()
    index = descriptors.append(write_end)
    os.close(write_end)
    reply, _ = bus.call_with_unix_fd_list_sync(
        "org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2", "CaptureWorkspace",
        GLib.Variant("(a{sv}h)", ({"native-resolution": GLib.Variant("b", True)}, index)),
        GLib.VariantType("(a{sv})"), Gio.DBusCallFlags.NONE, 10000, descriptors, None)
    del descriptors  # KWin keeps its own copy; ours must close for the pipe to end
    info = reply.unpack()[0]
    chunks = []
    with os.fdopen(read_end, "rb") as pipe:
        while chunk := pipe.read(1 << 20):
            chunks.append(chunk)
    return info, b"".join(chunks)


def main(path):
    from gi.repository import GLib
    try:
        info, pixels = capture_workspace()
    except GLib.Error as error:
        if "ScreenShot2.Error.Cancelled" not in error.message:
            raise
        print(f"KWin cancelled the screenshot: {error.message}", file=sys.stderr)
        sys.exit(CANCELLED)
    if info.get("format") != ARGB32_PREMULTIPLIED or info.get("stride") != info["width"] * 4:
        sys.exit(f"unexpected image from KWin: {info}")
    subprocess.run(["convert", "-size", f"{info['width']}x{info['height']}", "-depth", "8", "bgra:-",
                    "-alpha", "off", path], input=pixels, check=True)


if __name__ == "__main__":
    main(sys.argv[1])
