#!/usr/bin/env bash
# Builds Tavrin's Debian package: installs what is missing, builds a release tree for /usr in
# build/package (no tests; the run command keeps build/release) and makes
# build/package/tavrin_<version>_<arch>.deb. Prints the package's path
# on standard output, everything else on standard error.
# TAVRIN_PACKAGE_BUILD names another release tree for /usr to package instead (the lanes' own build,
# which would otherwise be compiled a second time).
# The package is for TAVRIN_SUITE (debian-12, debian-13, testing, unstable), else for this machine's
# suite; its GNOME Shell extension gets the module form of that suite's GNOME Shell.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/suite.sh

tree=${TAVRIN_PACKAGE_BUILD:-build/package}
suite=${TAVRIN_SUITE:-$(this_suite)}
[[ " ${tavrin_suites[*]} " == *" $suite "* ]] ||
  { echo "package.sh: TAVRIN_SUITE is '$suite', none of ${tavrin_suites[*]}" >&2; exit 2; }
form=$(gnome_extension_form "$suite")
./scripts/install-deps.sh --suite "$suite" build package >&2
export CCACHE_BASEDIR="$PWD"
if [ -z "${TAVRIN_PACKAGE_BUILD:-}" ]; then
  cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
        -DCMAKE_INSTALL_PREFIX=/usr -DTAVRIN_GNOME_EXTENSION_FORM="$form" \
        -DCMAKE_CXX_COMPILER_LAUNCHER=ccache | { grep 'GNOME Shell extension' || true; } >&2
else
  grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' "$tree/CMakeCache.txt" &&
    grep -qx 'CMAKE_INSTALL_PREFIX:PATH=/usr' "$tree/CMakeCache.txt" ||
    { echo "package.sh: $tree is no release tree for /usr" >&2; exit 1; }
  grep -qx "TAVRIN_GNOME_EXTENSION_FORM:STRING=$form" "$tree/CMakeCache.txt" ||
    { echo "package.sh: $tree has not the GNOME Shell extension form of $suite ($form)" >&2; exit 1; }
fi
cmake --build "$tree" >&2
rm -f "$tree"/tavrin_*.deb
(cd "$tree" && cpack -G DEB >&2)
ls "$PWD/$tree"/tavrin_*.deb
