# shellcheck shell=bash
# Sourced by the scripts that build for a Debian suite: the suites Tavrin builds for, which one this
# machine runs, and what a suite's GNOME Shell needs of Tavrin's extension.
# shellcheck disable=SC2034 # for the scripts that source this
tavrin_suites=(debian-12 debian-13 testing unstable)

this_suite() {
  local codename=""
  [ -r /etc/os-release ] && codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  case "$codename" in
    bookworm) echo debian-12 ;;
    trixie) echo debian-13 ;;
    # testing and unstable both name the next release; only the sources tell them apart
    *) if grep -rqsE '\b(sid|unstable)\b' /etc/apt/sources.list /etc/apt/sources.list.d; then echo unstable
       else echo testing; fi ;;
  esac
}

# The extension's module form (TAVRIN_GNOME_EXTENSION_FORM) for the GNOME Shell a suite ships: 43 in
# Debian 12 takes the legacy imports, 48 and later in the others ES modules. Whatever gnome-shell the
# building machine happens to have does not matter.
gnome_extension_form() {
  case "$1" in
    debian-12) echo legacy ;;
    *) echo esm ;;
  esac
}
