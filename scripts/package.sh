#!/usr/bin/env bash
# Builds Tavrin's Debian package: installs what is missing, builds a release tree for /usr in
# build/release (no tests) and makes build/release/tavrin_<version>_<arch>.deb. Prints the package's path
# on standard output, everything else on standard error.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh >&2
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
      -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build build/release >&2
rm -f build/release/tavrin_*.deb
(cd build/release && cpack -G DEB >&2)
ls "$PWD"/build/release/tavrin_*.deb
