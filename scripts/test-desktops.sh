#!/usr/bin/env bash
# Runs Tavrin's desktop tests on another Debian suite (a "lane"): inside a root of that suite, made with
# debootstrap from this machine's Debian archive and cached, it builds Tavrin with the suite's compiler
# and Qt (no sanitizers, no warnings allowed), builds and checks the Debian package, and runs
# `ctest -L desktop` (X11, KDE Plasma, GNOME Shell, sway, labwc, Hyprland; the tests labelled needs-drm
# in a virtual machine where this machine has no DRM device). Needs root (mounts and chroot).
#   scripts/test-desktops.sh [--root-only] SUITE        SUITE: debian-12, debian-13, testing, unstable
# --root-only makes or checks the root and stops there (the test command makes the testing root while it
# builds; the lane's lock makes the run after it wait for it).
# The roots live in $TAVRIN_LANES_CACHE (default /var/cache/tavrin-lanes)/<suite>/root, with the
# suite's ccache and the logs of the last run next to them. A root is made again when its package list
# changes or it is older than a week. Exits non-zero when a step or a test fails.
set -euo pipefail
# Read whole before it runs: a run takes an hour, and the checkout may change under it meanwhile.
{
repo=$(cd "$(dirname "$0")/.." && pwd)
. "$repo/scripts/suite.sh"

declare -A codenames=([debian-12]=bookworm [debian-13]=trixie [testing]=forky [unstable]=sid)
usage() {
  echo "usage: $0 [--root-only] SUITE    (SUITE: debian-12, debian-13, testing or unstable)" >&2
  exit 2
}
root_only=false
[ "${1:-}" = --root-only ] && { root_only=true; shift; }
[ $# -eq 1 ] || usage
suite=$1
[ -n "${codenames[$suite]:-}" ] || { echo "$0: unknown suite '$suite'" >&2; usage; }
codename=${codenames[$suite]}
[ "$(id -u)" -eq 0 ] || { echo "$0: lanes need root (debootstrap, mounts, chroot); run it with sudo" >&2; exit 2; }
for tool in debootstrap chroot git flock sha256sum; do
  command -v "$tool" >/dev/null || { echo "$0: needs $tool (apt-get install debootstrap git)" >&2; exit 2; }
done

cache=${TAVRIN_LANES_CACHE:-/var/cache/tavrin-lanes}
dir=$cache/$suite
root=$dir/root
logs=$dir/logs
mkdir -p "$dir" "$logs" "$dir/ccache"
exec 9>"$dir/lock"
if ! flock -n 9; then
  echo "$0: another run of the $suite lane holds $dir/lock; waiting for it (at most an hour)" >&2
  flock -w 3600 9 || { echo "$0: the $suite lane is still busy; try again later" >&2; exit 2; }
fi

# Raising the recipe's number makes every root again (for changes to how a root is made).
recipe=1
max_age_days=7

# The Debian archive this machine's apt uses (the first source ending in /debian).
archive() {
  {
    awk 'tolower($1) == "uris:" { for (i = 2; i <= NF; i++) print $i }' /etc/apt/sources.list.d/*.sources 2>/dev/null
    sed -n 's/^deb\(\s\+\[[^]]*\]\)\?\s\+\(\S\+\).*/\2/p' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null
  } | grep -m 1 -E '/debian/?$' || true
}
mirror=${TAVRIN_LANES_MIRROR:-$(archive)}
[ -n "$mirror" ] || { echo "$0: no Debian archive in /etc/apt/sources.list(.d); set TAVRIN_LANES_MIRROR" >&2; exit 2; }

# Everything but the lanes group, which is what this machine needs to make roots.
root_groups=(build run package test)
packages=$("$repo/scripts/install-deps.sh" --suite "$suite" --print "${root_groups[@]}")
wanted_hash=$( { echo "recipe $recipe $codename"; echo "$packages"; } | sha256sum | cut -d' ' -f1)

timings=()
step_started=0
start_step() { step_started=$SECONDS; echo; echo "=== $suite: $1"; }
end_step() { timings+=("$(printf '%-34s %5d s' "$1" $((SECONDS - step_started)))"); }

# --- mounts: the host's /proc, /sys and /dev for the time of the run --------------------------------

mount_into() {  # mount_into <root>
  local target
  for fs in proc sys dev dev/pts dev/shm; do
    target=$1/$fs
    mkdir -p "$target"
    mountpoint -q "$target" && continue
    case $fs in
      proc) mount -t proc proc "$target" ;;
      sys) mount -t sysfs sysfs "$target" ;;
      *) mount --bind "/$fs" "$target" ;;
    esac
  done
  mkdir -p "$1/var/cache/ccache"
  mountpoint -q "$1/var/cache/ccache" || mount --bind "$dir/ccache" "$1/var/cache/ccache"
  install -d -m 1777 "$1/tmp" "$1/tmp/.X11-unix"
}
# Everything mounted below the lane's folder, deepest first; also what a killed run left behind. The
# processes still running in a root (a stopped run's compositors) go first.
unmount_all() {
  local target proc
  for proc in /proc/[0-9]*; do
    case $(readlink "$proc/root" 2>/dev/null) in
      "$dir"/*) kill -KILL "${proc#/proc/}" 2>/dev/null || true ;;
    esac
  done
  while read -r target; do
    umount "$target" 2>/dev/null || umount -l "$target" || true
  done < <(awk -v d="$dir/" 'index($2, d) == 1 { print $2 }' /proc/self/mounts | sort -r)
}
trap unmount_all EXIT
trap 'exit 130' INT TERM

# Removes a root; never while anything is mounted in it, and never crossing into another file system.
remove_root() {
  unmount_all
  if awk -v d="$1/" 'index($2, d) == 1 { found = 1 } END { exit !found }' /proc/self/mounts; then
    echo "$0: $1 still has mounts; not removing it" >&2; exit 1
  fi
  rm -rf --one-file-system "$1"
}

# TAVRIN_REQUIRE_SESSIONS=1: every desktop session whose compositor this suite's package lists install
# must run (tests/desktop/harness/run_desktop_test.py); a missing one fails its tests instead of skipping them.
in_root() {  # in_root <command>...: runs in the root, with a clean environment
  chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root LANG=C.UTF-8 TERM=dumb TAVRIN_SUITE="$suite" TAVRIN_REQUIRE_SESSIONS=1 DEBIAN_FRONTEND=noninteractive \
    CCACHE_DIR=/var/cache/ccache CCACHE_IGNOREOPTIONS=-Werror "$@"
}

# --- the root -----------------------------------------------------------------------------------------

stamp=$root/etc/tavrin-lane
reason=""
if [ ! -f "$stamp" ]; then
  reason="there is none yet"
elif [ "$(sed -n 's/^hash //p' "$stamp")" != "$wanted_hash" ]; then
  reason="its package list changed"
elif [ -n "$(find "$stamp" -mtime +$((max_age_days - 1)))" ]; then
  reason="it is older than $max_age_days days"
fi

if [ -n "$reason" ]; then
  start_step "making the $codename root in $root ($reason)"
  new=$dir/root.new
  remove_root "$new"
  script=/usr/share/debootstrap/scripts/$codename
  [ -e "$script" ] || script=/usr/share/debootstrap/scripts/sid  # a debootstrap older than the suite
  debootstrap --variant=minbase --keyring=/usr/share/keyrings/debian-archive-keyring.gpg "$codename" "$new" "$mirror" "$script" >"$logs/debootstrap.log" 2>&1 ||
    { tail -n 20 "$logs/debootstrap.log" >&2; echo "$0: debootstrap failed; log: $logs/debootstrap.log" >&2; exit 1; }
  # The archive may be a snapshot whose testing and unstable Release files are past their Valid-Until;
  # apt still checks their signatures.
  echo 'Acquire::Check-Valid-Until "false";' >"$new/etc/apt/apt.conf.d/99tavrin-lane"
  # No services start inside the root.
  printf '#!/bin/sh\nexit 101\n' >"$new/usr/sbin/policy-rc.d"
  chmod +x "$new/usr/sbin/policy-rc.d"
  mount_into "$new"
  mkdir -p "$new/tmp/tavrin-deps"
  cp -r "$repo/scripts/install-deps.sh" "$repo/scripts/suite.sh" "$repo/scripts/packages" "$new/tmp/tavrin-deps/"
  chroot "$new" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root DEBIAN_FRONTEND=noninteractive \
    /tmp/tavrin-deps/install-deps.sh --suite "$suite" "${root_groups[@]}" >"$logs/packages.log" 2>&1 ||
    { tail -n 30 "$logs/packages.log" >&2; echo "$0: installing the packages failed; log: $logs/packages.log" >&2; exit 1; }
  rm -rf "$new/tmp/tavrin-deps"
  chroot "$new" apt-get clean
  unmount_all
  { echo "hash $wanted_hash"; echo "suite $suite ($codename) from $mirror"; echo "made $(date -u +%FT%TZ)"; } >"$new/etc/tavrin-lane"
  remove_root "$root"
  mv "$new" "$root"
  end_step "root made"
else
  start_step "reusing the $codename root in $root ($(sed -n 's/^made //p' "$stamp"))"
  end_step "root reused"
fi
if $root_only; then printf '%s\n' "${timings[@]}"; exit 0; fi
mount_into "$root"

# What this lane runs on.
versions=()
for package in kwin-wayland gnome-shell sway labwc hyprland qt6-base-dev g++; do
  version=$(chroot "$root" dpkg-query -W -f='${Version}' "$package" 2>/dev/null || true)
  [ -n "$version" ] && versions+=("$package $version")
done
gcc_version=$(in_root g++ -dumpfullversion 2>/dev/null || echo "?")
echo "Versions: ${versions[*]/%/;} gcc $gcc_version"

# --- the source: the tracked files of the checkout as they are now ----------------------------------

rm -rf --one-file-system "$root/src/tavrin"
mkdir -p "$root/src/tavrin"
(cd "$repo" && git ls-files -z | while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
  tar --null -T - -cf -) | tar -xf - -C "$root/src/tavrin"

# --- build ----------------------------------------------------------------------------------------------

failed=()
start_step "building Tavrin (Release, warnings are errors)"
# Release for /usr, the tree the Debian package is then made from (TAVRIN_PACKAGE_BUILD), so it is
# compiled once. A ccache hit that warned when it was made replays its warning, which the check below
# still sees.
configured=true
# The GNOME Shell extension's form is the suite's, which gnome_extension_knows_the_shell then checks
# against the Shell the root has.
in_root sh -c 'cd /src/tavrin && cmake -S . -B build/lane -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
  -DTAVRIN_GNOME_EXTENSION_FORM='"$(gnome_extension_form "$suite")" \
  >"$logs/build.log" 2>&1 || configured=false
build_ok=$configured
# -k 0: a file that warns fails, and so does the lane, but everything else is still built, so that
# the desktop tests run whenever their own programs built.
if $configured; then
  in_root sh -c 'cd /src/tavrin && CCACHE_BASEDIR=/src/tavrin nice -n 10 cmake --build build/lane -- -k 0' \
    >>"$logs/build.log" 2>&1 || build_ok=false
fi
# Warnings that are not the compiler's (CMake, moc, lupdate) fail the build as well.
grep -iE '(^|[^a-z_-])warning' "$logs/build.log" >"$logs/build-warnings.log" && build_ok=false
if ! $build_ok; then
  echo "The build failed or warned; the failing files (log: $logs/build.log):"
  grep -E '^FAILED: ' "$logs/build.log" | sed 's/ *$//' || true
  grep -E '(error|warning): ' "$logs/build.log" | sort | uniq -c | sort -rn | head -n 40 || true
  $configured || tail -n 40 "$logs/build.log"
  failed+=("build")
fi
end_step "build"

# --- the Debian package ------------------------------------------------------------------------------------

if $configured; then
  start_step "building and checking the Debian package"
  if in_root sh -c 'cd /src/tavrin && TAVRIN_PACKAGE_BUILD=build/lane nice -n 10 ./scripts/check-package.sh' \
    >"$logs/package.log" 2>&1; then
    tail -n 1 "$logs/package.log"
  else
    tail -n 30 "$logs/package.log"; failed+=("package")
  fi
  echo "lintian said:"; grep -E '^[EWIPXO]: tavrin' "$logs/package.log" || echo "  (nothing)"
  end_step "package"
fi

# --- the desktop tests ------------------------------------------------------------------------------------

# The tests labelled needs-drm need a DRM device (tests/desktop/sessions/sessions.txt gives the label to
# every test on Hyprland, which draws only with one; KWin's HUD overlay test has it as KWin 6 takes
# screenshots only with a render node). Where this machine has none, they run in a virtual machine
# booted from the root (scripts/lane-vm.sh) instead of in the chroot, where Hyprland's could only skip:
# the machine's render node also lets KWin 6 take the pictures the overlay test's comparisons need. Only
# suites that package Hyprland boot that machine (the testing lane, not Debian 13), which keeps the test
# command in its time; elsewhere the overlay test runs in the chroot with its comparisons skipped. The
# tests labelled needs-keyboard (labwc's own layouts) need a real keyboard device, which the machine
# makes through uinput; in a chroot they skip.
vm_labels='^needs-(drm|keyboard)$'
in_vm=false
if [ -x "$root/usr/bin/Hyprland" ] && ! { compgen -G '/dev/dri/card*' && compgen -G '/dev/dri/renderD*'; } >/dev/null; then
  in_vm=true
fi
vm_time_scale=8

ctest_status=0
if $configured; then
  chroot_labels=(-L desktop)
  if $in_vm; then chroot_labels+=(-LE "$vm_labels"); fi
  start_step "desktop tests (ctest ${chroot_labels[*]})"
  rm -f "$logs/ctest.log" "$logs/ctest-vm.log"
  set +e
  in_root ctest --test-dir /src/tavrin/build/lane "${chroot_labels[@]}" --output-on-failure \
    --timeout 600 2>&1 | tee "$logs/ctest.log"
  ctest_status=${PIPESTATUS[0]}
  set -e
  [ "$ctest_status" -eq 0 ] || failed+=("desktop tests")
  end_step "tests"
fi

# The suite's own kernel for that machine, unpacked from its packages once per root.
vm_kernel=$dir/vm/kernel
fetch_vm_kernel() {
  local made deb
  made=$(sed -n 's/^made //p' "$stamp")
  [ "$(cat "$vm_kernel/.made" 2>/dev/null)" = "$made" ] && return 0
  rm -rf "$vm_kernel"
  mkdir -p "$vm_kernel"
  in_root apt-get install -y -qq --download-only --no-install-recommends linux-image-amd64 >"$logs/vm-kernel.log" 2>&1 || return 1
  for deb in "$root"/var/cache/apt/archives/linux-{image,binary,modules}-[0-9]*.deb; do
    [ -e "$deb" ] && dpkg-deb -x "$deb" "$vm_kernel"
  done
  in_root apt-get clean
  echo "$made" >"$vm_kernel/.made"
}

if $configured && $in_vm; then
  start_step "desktop tests (ctest -L '$vm_labels') in a virtual machine (no DRM device here)"
  set +e
  if fetch_vm_kernel; then
    # Emulated in software, the machine runs programs several times slower: the tests wait longer, and
    # ctest lets each of them run that much longer.
    in_root cmake -DTAVRIN_DESKTOP_TEST_TIMEOUT=$((600 * vm_time_scale)) /src/tavrin/build/lane >>"$logs/build.log"
    # The chroot's mounts stay out of the machine's view of the root. The HUD's pictures the tests take
    # there are kept with the logs.
    rm -rf "$root/src/tavrin/build/lane/screenshots" "$logs/screenshots"
    mkdir -p "$root/src/tavrin/build/lane/screenshots"
    unmount_all
    "$repo/scripts/lane-vm.sh" "$root" "$vm_kernel" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin \
      HOME=/root LANG=C.UTF-8 TERM=dumb TAVRIN_SUITE="$suite" TAVRIN_REQUIRE_SESSIONS=1 TAVRIN_TEST_TIME_SCALE=$vm_time_scale \
      TAVRIN_SCREENSHOT_DIR=/src/tavrin/build/lane/screenshots \
      ctest --test-dir /src/tavrin/build/lane -L "$vm_labels" --output-on-failure 2>&1 | tee "$logs/ctest-vm.log"
    vm_status=${PIPESTATUS[0]}
    cp -r "$root/src/tavrin/build/lane/screenshots" "$logs/screenshots"
    mount_into "$root"
  else
    tail -n 20 "$logs/vm-kernel.log"; echo "$0: fetching the $suite kernel failed; log: $logs/vm-kernel.log" >&2
    vm_status=1
  fi
  set -e
  [ "$vm_status" -eq 0 ] || failed+=("desktop tests in the virtual machine")
  end_step "tests in the virtual machine"
fi

echo
echo "=== $suite lane ($codename): ${versions[*]/%/;} gcc $gcc_version"
printf '%s\n' "${timings[@]}"
echo "logs: $logs"
# ctest's summary comes last: the share that passed and the tests that failed.
for log in "$logs/ctest.log" "$logs/ctest-vm.log"; do
  if [ -s "$log" ] && $configured; then
    echo
    sed -n '/tests passed, /,$p' "$log"
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED: ${failed[*]}"
  exit 1
fi
echo "passed"
exit 0
}
