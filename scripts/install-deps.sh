#!/usr/bin/env bash
# Installs the Debian 12 packages Tavrin needs to build, run and test.
# Does nothing when everything is already there, so it is cheap to call every time.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-svg-dev
  libx11-dev libx11-xcb-dev libxcb1-dev libxcb-xkb-dev libxcb-xinput-dev libxkbcommon-dev libsystemd-dev
  clang clang-format libfuzzer-14-dev
  # the icon's PNG renders at build time; the Debian package and its checks (scripts/check-package.sh)
  librsvg2-bin dpkg-dev lintian appstream desktop-file-utils file
  # run: a desktop to live in, fonts that cover Chinese
  python3 xvfb openbox trayer xdotool x11-xkb-utils x11-xserver-utils x11-utils x11-apps xterm
  dbus dbus-x11 fonts-noto-cjk fonts-dejavu-core imagemagick
  # input-method frameworks (locales: the Chinese locale their tests build for fcitx5; gdbus: how the
  # tests talk to the daemons)
  fcitx5 fcitx5-chinese-addons ibus ibus-libpinyin locales libglib2.0-bin
  # wlroots compositors: sway (headless, with the Xwayland below), foot terminals for the sway tests and
  # grim for their screenshots
  sway foot grim
  # KDE Plasma on Wayland: KWin's protocols to build against, and a headless KWin with Xwayland and Qt's
  # Wayland platform for the test windows; the system Python's GObject bindings take KWin's screenshots
  libwayland-dev plasma-wayland-protocols kwin-wayland xwayland qt6-wayland python3-gi
  # GNOME on Wayland: the Shell that runs Tavrin's extension headless in the tests, gjs for the tests'
  # bus client
  gnome-shell gjs
)

# The languages Tavrin ships tables for, so its tests and screenshots can run in each.
locales=(en_US.UTF-8 zh_CN.UTF-8)

missing_locales=()
for l in "${locales[@]}"; do
  locale -a 2>/dev/null | grep -qix "${l/UTF-8/utf8}" || missing_locales+=("$l")
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && [ ${#missing_locales[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
if [ ${#missing[@]} -ne 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
for l in "${missing_locales[@]}"; do
  echo "Generating the locale $l"
  $sudo sed -i "s/^# *\($l UTF-8\)/\1/" /etc/locale.gen
done
[ ${#missing_locales[@]} -eq 0 ] || $sudo locale-gen >/dev/null

