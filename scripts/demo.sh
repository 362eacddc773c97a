#!/usr/bin/env bash
# Shows Tavrin on a private virtual desktop (Xvfb, openbox, a tray) when there is no display: switches
# keyboard layouts and toggles Caps Lock, saves screenshots (the whole screen, each window, each
# section of the settings window and each HUD) in the build folder's demo-screenshots-<language>/ and
# stops. The language is a locale (en_US.UTF-8 unless given; zh_CN.UTF-8 for Chinese).
#   scripts/demo.sh <tavrin binary> [locale]
set -euo pipefail
[ $# -ge 1 ] && [ $# -le 2 ] || { echo "usage: $0 <tavrin binary> [locale]" >&2; exit 2; }
binary=$(realpath "$1")
language=${2:-en_US.UTF-8}
cd "$(dirname "$0")/.."

# The binary's build folder also builds the small helper that locks keyboard groups and the preview
# that opens the settings window at a chosen section.
build=$(dirname "$binary")
while [ "$build" != / ] && [ ! -f "$build/CMakeCache.txt" ]; do build=$(dirname "$build"); done
[ -f "$build/CMakeCache.txt" ] || { echo "$0: $binary is not inside a CMake build folder" >&2; exit 2; }
cmake --build "$build" --target tavrin_xkb_group tavrin_view_preview >/dev/null

PYTHONDONTWRITEBYTECODE=1 PYTHONPATH=tests/desktop/harness:tests/desktop/sessions \
  exec python3 tests/desktop/harness/demo.py "$binary" "$build/tests/desktop/tavrin_xkb_group" \
  "$build/demo-screenshots-${language%%.*}" --language "$language" --preview "$build/tests/views/tavrin_view_preview"
