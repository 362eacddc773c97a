#!/usr/bin/env bash
# Builds the Debian package (scripts/package.sh) and checks it: the metainfo and the desktop entry
# validate, an install tree has every file, lintian finds no error, and the package installs, runs
# and removes without leaving anything behind. Installs the package on this machine for a moment.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS
fail() { echo "check-package: $*" >&2; exit 1; }
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

deb=$(./scripts/package.sh | tail -n 1)
[ -f "$deb" ] || fail "no package was made"
version=$(dpkg-deb --field "$deb" Version)
app_id=app.tavrin.Tavrin

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
cmake --install "${TAVRIN_PACKAGE_BUILD:-build/package}" --prefix "$tree" >/dev/null
expected=(
  bin/tavrin
  share/applications/$app_id.desktop
  share/icons/hicolor/scalable/apps/$app_id.svg
  share/icons/hicolor/symbolic/apps/$app_id-symbolic.svg
  share/metainfo/$app_id.metainfo.xml
  share/man/man1/tavrin.1.gz
  share/doc/tavrin/copyright
  share/doc/tavrin/changelog.gz
  share/gnome-shell/extensions/tavrin@tavrin.app/extension.js
  share/gnome-shell/extensions/tavrin@tavrin.app/metadata.json
)
for size in 16 24 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
for file in "${expected[@]}"; do
  [ -s "$tree/$file" ] || fail "the install tree lacks $file"
done
# The KWin script travels inside the program, as a Qt resource (named in UTF-16).
python3 -c 'import sys; sys.exit("tavrin-focus.js".encode("utf-16-be") not in open(sys.argv[1], "rb").read())' \
  "$tree/bin/tavrin" || fail "the program carries no KWin script"
grep -qx "Exec=/usr/bin/tavrin" "$tree/share/applications/$app_id.desktop" ||
  fail "the desktop entry's Exec does not name /usr/bin/tavrin"
for size in 16 256; do
  file "$tree/share/icons/hicolor/${size}x${size}/apps/$app_id.png" | grep -q "$size x $size" ||
    fail "the ${size} px icon has the wrong size"
done

appstreamcli validate --no-net "$tree/share/metainfo/$app_id.metainfo.xml"
desktop-file-validate "$tree/share/applications/$app_id.desktop"
lintian --fail-on error "$deb"

$sudo dpkg -i "$deb" >/dev/null || $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -f -y -qq >/dev/null
answer=$(/usr/bin/tavrin --version)
[ "$answer" = "Tavrin $version" ] || fail "/usr/bin/tavrin --version said '$answer', not 'Tavrin $version'"
$sudo dpkg -r tavrin >/dev/null
status=$(dpkg-query -W -f='${db:Status-Status}' tavrin 2>/dev/null || true)
[ -z "$status" ] || [ "$status" = not-installed ] || fail "after removal the package is still $status"
while read -r path; do
  path=${path#.}
  [ -n "$path" ] && [ ! -d "$path" ] && [ -e "$path" ] && fail "removal left $path"
done < <(dpkg-deb --fsys-tarfile "$deb" | tar -t)
[ ! -e /usr/share/gnome-shell/extensions/tavrin@tavrin.app ] || fail "removal left the GNOME extension's folder"

echo "check-package: $(basename "$deb") passed in $((SECONDS - started)) s"
