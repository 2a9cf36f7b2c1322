#!/usr/bin/env bash
# Pemrin beside the other editors installed here (kwrite, geany, featherpad): opening 10 MB,
# 1 MB and 1 MB on one line of Shift_JIS HTML, and typing into them, each editor a whole process
# under an X server of its own, measured until idle (CPU, wall time, memory, CPU per key);
# medians of alternated rounds (bench/peers.py says how). Prints a table.
#
#   bench/peers.sh [BIN_DIR]      (default build/bin; PEERS_ROUNDS=3, PEERS_EDITORS=a,b,...)
#
# Needs Xvfb, xdotool, python3 and dbus-daemon; the peers are measured when installed, e.g.
# `apt-get install --no-install-recommends kwrite geany featherpad`. Measure on an idle
# machine: the table starts with the load average.
set -euo pipefail
cd "$(dirname "$0")/.."
export PEERS_BIN=${1:-build/bin}
[ -x "$PEERS_BIN/pemrin" ] || { echo "no $PEERS_BIN/pemrin: build first" >&2; exit 2; }

work=$(mktemp -d /tmp/pemrin-peers.XXXXXX)
xvfb=""
bus=""
cleanup() {
  [ -n "$bus" ] && kill "$bus" 2>/dev/null || true
  if [ -n "$xvfb" ]; then
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" \
  >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 1 100); do
  grep -q '^[0-9]' "$work/display" 2>/dev/null && break
  sleep 0.1
done
export PEERS_DISPLAY=":$(head -1 "$work/display")"
started=$(dbus-daemon --session --fork --print-address=1 --print-pid=1)
bus=$(sed -n 2p <<<"$started")
export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$started")
export PEERS_DIR=$work
python3 bench/peers.py
