#!/usr/bin/env bash
# Installs what is missing, builds Tavrin and runs it. With a display it simply runs; without one it
# starts a private virtual desktop, shows a short demo there, saves screenshots and stops.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh build run
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --target tavrin

if [ -n "${DISPLAY:-}" ]; then
  exec build/release/src/app/tavrin
fi
exec ./scripts/demo.sh build/release/src/app/tavrin
