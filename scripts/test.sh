#!/usr/bin/env bash
# Installs what is missing, builds Tavrin with sanitizers and runs every test: the logic and drawing
# suites, the fuzz corpus replays, the desktop tests under a private virtual display, and the Debian
# package. Then the Debian testing lane (scripts/test-desktops.sh): today's desktops, in a root of that
# suite. Lanes need root; without it they run through sudo.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
# The testing lane's root is made meanwhile: downloading and unpacking, which hardly competes with the
# compiler. The lane itself, at the end, waits for it through the lane's lock.
mkdir -p build
setsid -w "${as_root[@]}" ./scripts/test-desktops.sh --root-only testing >build/testing-root.log 2>&1 &
root_maker=$!
trap 'kill -TERM -- -$root_maker 2>/dev/null || true' EXIT

# Every C++ file as the project's .clang-format writes it.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
# ccache makes a rebuild of an unchanged file free; paths are taken relative to the checkout so any
# clone shares the cache.
export CCACHE_BASEDIR="$PWD"
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVRIN_SANITIZE=ON \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
cmake --build build/test
# Every desktop session whose compositor the package lists install must run: a missing one fails its
# tests here (and so in CI) instead of skipping them (tests/desktop/run_desktop_test.py).
export TAVRIN_REQUIRE_SESSIONS=1
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/test --output-on-failure --timeout 600
./scripts/check-package.sh

wait "$root_maker" || { cat build/testing-root.log; echo "$0: making the testing lane's root failed" >&2; exit 1; }
cat build/testing-root.log
trap - EXIT
"${as_root[@]}" ./scripts/test-desktops.sh testing
