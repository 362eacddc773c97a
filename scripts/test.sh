#!/usr/bin/env bash
# Installs what is missing, builds Tavrin with sanitizers and runs every test: the logic and drawing
# suites, the fuzz corpus replays, the desktop tests under a private virtual display, and the Debian
# package. Then the Debian testing and Debian 13 lanes (scripts/test-desktops.sh): today's desktops,
# each in a root of its suite. Lanes need root; without it they run through sudo.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
lanes=(testing debian-13)
# The lanes' roots are made meanwhile: downloading and unpacking, which hardly competes with the
# compiler. Each lane, at the end, waits for its root through the lane's lock.
mkdir -p build
root_makers=()
for lane in "${lanes[@]}"; do
  setsid -w "${as_root[@]}" ./scripts/test-desktops.sh --root-only "$lane" >"build/$lane-root.log" 2>&1 &
  root_makers+=($!)
done
trap 'for maker in "${root_makers[@]}"; do kill -TERM -- -"$maker" 2>/dev/null || true; done' EXIT

# Every C++ file as the project's .clang-format writes it.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
# ccache makes a rebuild of an unchanged file free; paths are taken relative to the checkout so any
# clone shares the cache.
export CCACHE_BASEDIR="$PWD"
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVRIN_SANITIZE=ON \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
cmake --build build/test
# Every desktop session whose compositor the package lists install must run: a missing one fails its
# tests here (and so in CI) instead of skipping them (tests/desktop/harness/run_desktop_test.py).
export TAVRIN_REQUIRE_SESSIONS=1
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/test --output-on-failure --timeout 600
./scripts/check-package.sh

for i in "${!lanes[@]}"; do
  wait "${root_makers[$i]}" ||
    { cat "build/${lanes[$i]}-root.log"; echo "$0: making the ${lanes[$i]} lane's root failed" >&2; exit 1; }
  cat "build/${lanes[$i]}-root.log"
done
trap - EXIT
# Every lane runs, also after one failed; the command fails at the end if any did.
failed_lanes=()
for lane in "${lanes[@]}"; do
  "${as_root[@]}" ./scripts/test-desktops.sh "$lane" || failed_lanes+=("$lane")
done
[ ${#failed_lanes[@]} -eq 0 ] || { echo "$0: the ${failed_lanes[*]} lane(s) failed" >&2; exit 1; }
