#!/usr/bin/env bash
# Builds Tavrin's Debian package: installs what is missing, builds a release tree for /usr in
# build/package (no tests; the run command keeps build/release) and makes
# build/package/tavrin_<version>_<arch>.deb. Prints the package's path
# on standard output, everything else on standard error.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh build package >&2
export CCACHE_BASEDIR="$PWD"
cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
      -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
cmake --build build/package >&2
rm -f build/package/tavrin_*.deb
(cd build/package && cpack -G DEB >&2)
ls "$PWD"/build/package/tavrin_*.deb
