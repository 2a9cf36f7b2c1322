#!/usr/bin/env bash
# Tries the README on a really fresh Debian 12, as a new user would, in two chroots made from a
# minbase system (debootstrap, kept as a tarball in a cache folder so that later runs take
# minutes):
#   1. a clone of this checkout's HEAD runs the README's test command, bash scripts/test.sh,
#      as root, then builds the .deb there (cpack -G DEB);
#   2. a second fresh chroot installs that .deb with apt, and the installed program answers
#      --version and --help and opens its window (under Xvfb, installed after the package so
#      that it cannot supply what the package forgot).
# Not part of .ci/run: it downloads and builds everything (about 15 minutes on 2 cores, longer
# on a loaded machine).
#
# Usage (as root): scripts/fresh-check.sh [--cache DIR] [--keep]
#   --cache DIR  where the minbase tarball is kept (default: $PEMRIN_FRESH_CACHE, else
#                ${XDG_CACHE_HOME:-~/.cache}/pemrin-fresh-check); delete it to start afresh
#   --keep       keep the chroots (their folder is printed) instead of removing them
# PEMRIN_FRESH_MIRROR names another Debian mirror.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cache=${PEMRIN_FRESH_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pemrin-fresh-check}
mirror=${PEMRIN_FRESH_MIRROR:-http://deb.debian.org/debian}
keep=""
while [ $# -gt 0 ]; do
  case $1 in
    --cache) cache=$2; shift 2 ;;
    --keep) keep=1; shift ;;
    *) echo "usage: $0 [--cache DIR] [--keep]" >&2; exit 2 ;;
  esac
done
say() { echo "fresh-check: $*"; }
[ "$(id -u)" -eq 0 ] || { echo "fresh-check: run it as root (debootstrap, chroot, mount)" >&2; exit 2; }
for c in debootstrap git tar mount umount chroot; do
  command -v "$c" >/dev/null || { echo "fresh-check: $c is missing (scripts/install-deps.sh)" >&2; exit 2; }
done
[ -z "$(git -C "$repo" status --porcelain)" ] ||
  say "note: uncommitted changes are not part of the check (it clones HEAD)"

work=$(mktemp -d "${TMPDIR:-/var/tmp}/pemrin-fresh.XXXXXX")
mounted=()

# Ends what still runs inside a chroot (an X server, say), by process id, and unmounts.
release() {
  local root=$1 process
  for process in /proc/[0-9]*; do
    [ "$(readlink "$process/root" 2>/dev/null)" = "$root" ] && kill -9 "${process#/proc/}" 2>/dev/null
  done
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    case ${mounted[i]} in
      "$root"/*) umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" ;;
    esac
  done
  return 0
}
clean_up() {
  local root
  for root in "$work"/*/; do release "${root%/}"; done
  if [ -n "$keep" ]; then say "chroots kept in $work"; else rm -rf --one-file-system "$work"; fi
}
trap clean_up EXIT
trap 'exit 130' INT TERM

# The minbase system, made once.
tarball=$cache/bookworm-minbase.tar.gz
if [ ! -f "$tarball" ]; then
  say "making a Debian 12 minbase system (once; kept in $tarball)"
  mkdir -p "$cache"
  debootstrap --variant=minbase bookworm "$work/base" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { tail -20 "$work/debootstrap.log" >&2; exit 1; }
  tar -C "$work/base" -czf "$tarball.part" . && mv "$tarball.part" "$tarball"
  rm -rf --one-file-system "$work/base"
fi

# new_root NAME: a fresh system from the tarball, with /proc, /sys, /dev, /dev/pts and
# /dev/shm for the X server and the tests, and the machine's name server.
new_root() {
  local root=$work/$1
  mkdir -p "$root"
  tar -C "$root" -xzf "$tarball"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  attach -t proc proc "$root/proc"
  attach -t sysfs sysfs "$root/sys"
  attach --bind /dev "$root/dev"
  attach -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
  attach -t tmpfs -o mode=1777 shm "$root/dev/shm"
}

# attach MOUNT-ARGUMENTS... TARGET: mounts, and remembers TARGET for the clean-up.
attach() {
  mount "$@"
  mounted+=("${!#}")
}

# inside NAME COMMAND: runs a shell command as root in the chroot, with a fresh login's
# environment.
inside() {
  chroot "$work/$1" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin bash -c "$2"
}

# 1. The README's test command in a clone.
new_root test
git clone -q "$repo" "$work/test/root/pemrin"
say "running the README's test command (bash scripts/test.sh) in a fresh chroot; its output goes"
say "to $work/test.log"
if ! inside test 'cd /root/pemrin && bash scripts/test.sh' >"$work/test.log" 2>&1; then
  say "FAILED: scripts/test.sh; its last lines:"
  tail -40 "$work/test.log"
  exit 1
fi
grep -E '^(Installing:|[0-9]+% tests passed|The following tests did not run|	 *[0-9]+ - )' \
  "$work/test.log" || true
say "scripts/test.sh passed"
inside test 'cd /root/pemrin/build && cpack -G DEB -B /root/package >/root/cpack.log 2>&1' ||
  { cat "$work/test/root/cpack.log"; exit 1; }
deb=$(cd "$work/test/root/package" && ls pemrin_*.deb)
say "built $deb"

# 2. The package in another fresh chroot.
new_root package
cp "$work/test/root/package/$deb" "$work/package/root/"
cat >"$work/package/root/first-run.sh" <<'EOS'
set -eu
export DEBIAN_FRONTEND=noninteractive
cd /root
step() { echo "$1" >/root/step; }
step "apt install ./$1"
apt-get update -qq
apt install -y -qq "./$1" >/root/apt.log 2>&1
step "pemrin --help"
pemrin --help | grep -q -- --version
step "the libraries of the program and of Qt's X11 plugin"
xcb=$(find /usr/lib -name libqxcb.so)
if ldd /usr/lib/pemrin/pemrin "$xcb" | grep 'not found'; then exit 1; fi
step "installing Xvfb to start the program"
apt-get install -y -qq --no-install-recommends xvfb xauth xdotool >/dev/null 2>&1
step "the installed program's window"
cd /tmp
xvfb-run -a -s "-noreset -screen 0 1280x1024x24" bash -c '
  pemrin >/tmp/pemrin.log 2>&1 &
  pid=$!
  timeout 60 xdotool search --sync --onlyvisible --name "^Pemrin v[0-9.]+ $" >/dev/null
  found=$?
  kill $pid
  exit $found'
step done
EOS
if ! inside package "bash /root/first-run.sh $deb"; then
  say "FAILED: $(cat "$work/package/root/step")"
  for log in "$work/package/root/apt.log" "$work/package/tmp/pemrin.log"; do
    [ ! -s "$log" ] || tail -20 "$log"
  done
  exit 1
fi
say "apt install ./$deb: installed with its dependencies"
say "pemrin --version: $(inside package 'pemrin --version')"
say "the installed program opened its window"
say "passed"
