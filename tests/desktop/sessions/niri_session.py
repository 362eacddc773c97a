"""A niri session as Tavrin sees one, on headless sway: niri is not packaged in Debian, so sway gives the
windows (wlr-foreign-toplevel, as niri does) and the layer-shell HUD, and niri's IPC is served at
NIRI_SOCKET by a stand-in built from niri's own IPC types (niri-stand-in/, the crate niri-ipc): the JSON
Tavrin reads is niri's, not the test's. Tavrin is told TAVRIN_SESSION=niri, since sway's own socket is
set too.

    with NiriSession() as session:
        session.open_app("Foo")
        session.switch_source(1)   # as a key binding in niri switches the layout

The layouts are niri's own (English (US), German, Russian, as the stand-in lists them): no IBus runs.
"""

import json
import os
import socket
import subprocess

from session import TIME_SCALE, XKB_SOURCES, DesktopError
from sway_session import SwaySession

# Built by CMake where cargo and Debian's niri-ipc crate are installed (Debian testing and unstable).
NIRI_STAND_IN = os.environ.get("TAVRIN_NIRI_STAND_IN", "")


class NiriSession(SwaySession):
    name = "niri"
    package = "librust-niri-ipc-dev"
    announcement = (r"Session: niri \(Wayland\): applications via foreign-toplevel, layouts via niri IPC, "
                    r"Caps Lock via keyboard LEDs")
    sources = XKB_SOURCES

    def __init__(self, scale=1):
        super().__init__(scale)
        self.stand_in = None
        self.stand_in_log = None
        self.niri_socket = None

    @classmethod
    def unavailable(cls):
        reason = super().unavailable()
        if reason is not None:
            return reason
        if not NIRI_STAND_IN or not os.access(NIRI_STAND_IN, os.X_OK):
            return ("the niri stand-in was not built: CMake found no cargo or no niri-ipc crate (Debian "
                    "packages cargo and librust-niri-ipc-dev)")
        return None

    def _start_session(self):
        super()._start_session()
        self.niri_socket = os.path.join(self.env["XDG_RUNTIME_DIR"], "niri.sock")
        self.start_stand_in()
        self.env["NIRI_SOCKET"] = self.niri_socket
        self.env["TAVRIN_SESSION"] = "niri"

    def start_stand_in(self):
        """Starts niri's IPC (again, after stop_stand_in), at the same socket; the requests it takes
        from then on are `stand_in_requests()`."""
        self.stand_in_log = os.path.join(self.home, "niri-stand-in.log")
        self._stand_in_mark = os.path.getsize(self.stand_in_log) if os.path.exists(self.stand_in_log) else 0
        with open(self.stand_in_log, "ab") as log:
            self.stand_in = self.spawn(NIRI_STAND_IN, self.niri_socket, stdin=subprocess.PIPE, stdout=log,
                                       stderr=subprocess.STDOUT, text=True)

        def listening():
            if self.stand_in.poll() is not None:
                raise DesktopError(f"the niri stand-in exited with {self.stand_in.returncode}: "
                                   f"{self.log_tail(self.stand_in_log)}")
            return any(line.startswith("listening on ") for line in self._stand_in_lines())
        self.wait_for(listening, 10, message="the niri stand-in did not start listening")

    def _stand_in_lines(self):
        with open(self.stand_in_log, "rb") as log:
            log.seek(self._stand_in_mark)
            return log.read().decode(errors="replace").splitlines()

    def stand_in_requests(self):
        """The request lines the stand-in took since it last started, as they came."""
        return [line[len("request "):] for line in self._stand_in_lines() if line.startswith("request ")]

    def stop_stand_in(self):
        """niri's IPC goes away, as when niri quits."""
        self.stop(self.stand_in)
        self.stand_in.stdin.close()
        self.stand_in = None

    def close(self):
        super().close()
        if self.stand_in is not None:
            self.stand_in.stdin.close()
            self.stand_in = None

    def niri_request(self, request):
        """One request to niri's IPC (a JSON value); its reply's Ok value."""
        with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as connection:
            connection.settimeout(5 * TIME_SCALE)
            connection.connect(self.niri_socket)
            connection.sendall(json.dumps(request).encode() + b"\n")
            reply = json.loads(connection.makefile("rb").readline())
        if "Ok" not in reply:
            raise DesktopError(f"niri's IPC answered {request!r} with {reply!r}")
        return reply["Ok"]

    # --- the shared actions: niri's layouts --------------------------------------------------------

    def prepare_sources(self):
        self.switch_source(0)
        self.wait_for_source(0)

    def switch_source(self, index):
        """A switch made in niri (a key binding), which niri announces on its event stream."""
        self.stand_in.stdin.write(f"switch {index}\n")
        self.stand_in.stdin.flush()

    def current_source(self):
        return self.niri_request("KeyboardLayouts")["KeyboardLayouts"]["current_idx"]
