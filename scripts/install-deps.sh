#!/usr/bin/env bash
# Installs the Debian packages Tavrin needs, by group: build, run, package, test, lanes (all five when
# none is given). The lists are in scripts/packages/<group>.txt. Does nothing when everything is already there,
# so it is cheap to call every time.
#   scripts/install-deps.sh [--suite SUITE] [--print] [GROUP...]
# --suite picks the lines of a Debian suite (debian-12, debian-13, testing, unstable; default:
# TAVRIN_SUITE, else this machine's); --print only prints the packages, one a line, and installs nothing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/suite.sh"
suites=("${tavrin_suites[@]}")
groups_all=(build run package test lanes)

usage() {
  local IFS='|'
  echo "usage: $0 [--suite ${suites[*]}] [--print] [${groups_all[*]}]..." >&2
  exit 2
}

suite=""
print=false
groups=()
while [ $# -gt 0 ]; do
  case "$1" in
    --suite) [ $# -ge 2 ] || usage; suite=$2; shift 2 ;;
    --print) print=true; shift ;;
    -*) usage ;;
    *) [[ " ${groups_all[*]} " == *" $1 "* ]] || { echo "$0: unknown group '$1'" >&2; usage; }
       groups+=("$1"); shift ;;
  esac
done
[ ${#groups[@]} -gt 0 ] || groups=("${groups_all[@]}")
[ -n "$suite" ] || suite=${TAVRIN_SUITE:-$(this_suite)}
[[ " ${suites[*]} " == *" $suite "* ]] || { echo "$0: unknown suite '$suite'" >&2; usage; }

# A line is a package, optionally followed by the suites it is limited to: "trayer [debian-12 debian-13]".
packages=()
for group in "${groups[@]}"; do
  while read -r name rest; do
    [ -z "$name" ] || [[ "$name" == \#* ]] && continue
    if [ -n "$rest" ]; then
      rest=${rest#[}; rest=${rest%]}
      [[ " $rest " == *" $suite "* ]] || continue
    fi
    packages+=("$name")
  done < "$here/packages/$group.txt"
done

if $print; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

# The languages Tavrin ships tables for, so its tests and screenshots can run in each. Vietnamese is
# UTF-8 under a plain name in glibc's list.
locales=(en_US.UTF-8 zh_CN.UTF-8 ja_JP.UTF-8 ko_KR.UTF-8 vi_VN ru_RU.UTF-8 uk_UA.UTF-8 de_DE.UTF-8)
[[ " ${groups[*]} " == *" run "* ]] || locales=()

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
