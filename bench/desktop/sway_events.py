#!/usr/bin/env python3
"""Prints sway's `input` and `window` events as they arrive over its IPC, a line each: the wall clock in
µs read on arrival, the event's type and its change; first a line "subscribed". measure_session.py runs
it as a process of its own, so that nothing else of the benchmark's delays reading the clock.

    python3 bench/desktop/sway_events.py <$SWAYSOCK>
"""

import json
import socket
import struct
import sys
import time

MAGIC = b"i3-ipc"
SUBSCRIBE = 2


def exactly(connection, size):
    data = b""
    while len(data) < size:
        chunk = connection.recv(size - len(data))
        if not chunk:
            raise EOFError
        data += chunk
    return data


def main():
    connection = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    connection.connect(sys.argv[1])
    payload = b'["input", "window"]'
    connection.sendall(MAGIC + struct.pack("=II", len(payload), SUBSCRIBE) + payload)
    out = sys.stdout
    try:
        while True:
            header = exactly(connection, 14)
            arrived = time.time_ns() // 1000
            length, kind = struct.unpack("=II", header[6:])
            message = json.loads(exactly(connection, length))
            if kind == SUBSCRIBE:
                print("subscribed", file=out, flush=True)
            else:
                print(arrived, kind, message.get("change"), file=out, flush=True)
    except (EOFError, OSError):
        pass


if __name__ == "__main__":
    main()
