#!/usr/bin/env bash
# Shows Tavrin on a private virtual desktop (Xvfb, openbox, a tray) when there is no display: switches
# keyboard layouts and toggles Caps Lock, saves screenshots in the build folder's demo-screenshots/ and stops.
#   scripts/demo.sh <tavrin binary>
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 <tavrin binary>" >&2; exit 2; }
binary=$(realpath "$1")
cd "$(dirname "$0")/.."

# The binary's build folder also builds the small helper that locks keyboard groups.
build=$(dirname "$binary")
while [ "$build" != / ] && [ ! -f "$build/CMakeCache.txt" ]; do build=$(dirname "$build"); done
[ -f "$build/CMakeCache.txt" ] || { echo "$0: $binary is not inside a CMake build folder" >&2; exit 2; }
cmake --build "$build" --target tavrin_xkb_group >/dev/null

PYTHONDONTWRITEBYTECODE=1 exec python3 tests/desktop/demo.py "$binary" "$build/tests/desktop/tavrin_xkb_group" "$build/demo-screenshots"
