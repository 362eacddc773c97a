#!/usr/bin/env bash
# Installs what is missing, builds Tavrin with sanitizers and runs every test: the logic and drawing
# suites, the fuzz corpus replays, the desktop tests under a private virtual display, and the Debian
# package.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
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
