# Helpers for the end-to-end tests: the real program in a real X server (Xvfb), driven by real
# key presses (xdotool). Source this file; call e2e_setup BIN_DIR first.

set -euo pipefail

E2E_TMP=""
E2E_XVFB_PID=""
E2E_APP_PID=""
E2E_WINDOW=""

e2e_fail() {
  echo "FAIL: $*" >&2
  if [ -n "$E2E_TMP" ] && [ -s "$E2E_TMP/app.log" ]; then
    echo "the program's output:" >&2
    tail -20 "$E2E_TMP/app.log" >&2
    [ -s "$E2E_TMP/xvfb.log" ] && tail -5 "$E2E_TMP/xvfb.log" >&2
  fi
  if [ -n "$E2E_TMP" ] && [ -n "${DISPLAY:-}" ]; then
    import -window root "$E2E_TMP/failure.png" 2>/dev/null && echo "screenshot: $E2E_TMP/failure.png" >&2
  fi
  exit 1
}

e2e_cleanup() {
  [ -n "$E2E_APP_PID" ] && kill -9 "$E2E_APP_PID" 2>/dev/null || true
  if [ -n "$E2E_XVFB_PID" ]; then
    kill "$E2E_XVFB_PID" 2>/dev/null || true
    wait "$E2E_XVFB_PID" 2>/dev/null || true
  fi
  if [ -n "$E2E_TMP" ] && [ -z "${E2E_KEEP:-}" ]; then rm -rf "$E2E_TMP"; fi
}

# e2e_user_folders HOME: a home and XDG folders of the test's own, so that no settings, recovery
# or backup file reaches another test or the user running the tests.
e2e_user_folders() {
  export HOME=$1 XDG_CONFIG_HOME=$1/.config XDG_DATA_HOME=$1/.local/share
  export XDG_STATE_HOME=$1/.local/state XDG_CACHE_HOME=$1/.cache XDG_RUNTIME_DIR=$1/.runtime
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_STATE_HOME" "$XDG_CACHE_HOME"
  mkdir -m 700 -p "$XDG_RUNTIME_DIR"
}

# e2e_setup BIN_DIR: a copy of the program folder in a fresh temporary folder (so that the
# program is started from somewhere else and writes its settings there), and an X server.
e2e_setup() {
  local bin_dir=$1
  E2E_TMP=$(mktemp -d /tmp/pemrin-e2e.XXXXXX)
  trap e2e_cleanup EXIT
  e2e_user_folders "$E2E_TMP/home"
  mkdir -p "$E2E_TMP/app"
  cp "$bin_dir/pemrin" "$E2E_TMP/app/pemrin"
  cp "$bin_dir"/*.dic "$bin_dir"/*.tlt "$bin_dir"/*.url "$E2E_TMP/app/"
  # Start without a splash window: the tests do not wait for it.
  printf '[SET]\r\nSPW=0\r\n' > "$E2E_TMP/app/pemrin.ini"
  e2e_start_x
  export QT_QPA_PLATFORM=xcb
  unset QT_IM_MODULE
}

# e2e_start_x: starts an X server (again, after a test ended one) and points DISPLAY at it.
e2e_start_x() {
  # The server picks a free display itself and writes its number, so two servers never race
  # for one number. -noreset: an X server resets when its last client leaves, and refuses
  # connections while it does; without it the program, started just after xdpyinfo has left,
  # could find no display.
  Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$E2E_TMP/display" \
    >"$E2E_TMP/xvfb.log" 2>&1 &
  E2E_XVFB_PID=$!
  for _ in $(seq 1 100); do
    grep -q '^[0-9]' "$E2E_TMP/display" 2>/dev/null && break
    kill -0 "$E2E_XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  grep -q '^[0-9]' "$E2E_TMP/display" 2>/dev/null || e2e_fail "Xvfb did not start"
  export DISPLAY=":$(head -1 "$E2E_TMP/display")"
  for _ in $(seq 1 50); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
  done
}

# e2e_start [ARGS...]: starts the program and waits for its main window (its caption starts
# with the program's name and a space; a box of the program is named without the space).
# E2E_LAUNCHER, when set, is a command (with its options) the program is started through.
e2e_start() {
  e2e_launch "$@"
  E2E_WINDOW=$(e2e_wait_window '^Pemrin v1\.37 ' 100)
  e2e_focus "$E2E_WINDOW"
}

# e2e_open PAGE [TENTHS]: starts the program on PAGE and waits (15 s, or TENTHS tenths of a
# second) for its window showing PAGE, then focuses it.
e2e_open() {
  e2e_launch "$1"
  E2E_WINDOW=$(e2e_window_exact "Pemrin v1.37 $1" "${2:-150}")
  e2e_focus "$E2E_WINDOW"
}

# e2e_open_modified PAGE [TENTHS]: e2e_open, then types "x" and waits for the caption of a
# modified document.
e2e_open_modified() {
  e2e_open "$@"
  e2e_type "x"
  e2e_wait_caption "Pemrin v1.37 $1(更新)"
}

# e2e_focus WINDOW: gives WINDOW the keyboard focus. The X server runs without a window
# manager, so the focus is set directly, as a window manager would on a click.
e2e_focus() {
  xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
  sleep 0.3
}

# e2e_launch [ARGS...]: starts the program without waiting for anything.
e2e_launch() {
  # shellcheck disable=SC2086
  ${E2E_LAUNCHER:-} "$E2E_TMP/app/pemrin" "$@" >"$E2E_TMP/app.log" 2>&1 &
  E2E_APP_PID=$!
  disown "$E2E_APP_PID" 2>/dev/null || true  # no job notice when the clean-up kills it
}

e2e_caption() { xdotool getwindowname "$E2E_WINDOW"; }

# e2e_wait_window NAME_REGEX [TENTHS]: waits (15 s, or TENTHS tenths of a second) for a visible
# window of the program whose name matches NAME_REGEX (bash's extended regular expression);
# prints its id.
e2e_wait_window() { e2e_window_where e2e_name_matches "$@"; }
e2e_name_matches() { [[ $1 =~ $2 ]]; }

# e2e_window_exact NAME [TENTHS]: the same, for a window named exactly NAME.
e2e_window_exact() { e2e_window_where e2e_name_is "$@"; }
e2e_name_is() { [ "$1" = "$2" ]; }

# e2e_window_where TEST PATTERN [TENTHS]: the first visible window of the program whose name
# passes TEST NAME PATTERN. (xdotool search with --pid and --name lists the windows that meet
# either, so the names are compared here.)
e2e_window_where() {
  local id name
  for _ in $(seq 1 "${3:-150}"); do
    for id in $(xdotool search --onlyvisible --pid "$E2E_APP_PID" --name '.' 2>/dev/null || true); do
      name=$(xdotool getwindowname "$id" 2>/dev/null || true)
      if "$1" "$name" "$2"; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.1
  done
  e2e_fail "no window named like '$2'"
}

# e2e_alive: fails unless the program is still running.
e2e_alive() {
  kill -0 "$E2E_APP_PID" 2>/dev/null || e2e_fail "the program has ended"
}

# e2e_wait_caption EXPECTED: waits until the main window's caption is EXPECTED.
e2e_wait_caption() {
  local expected=$1 caption=""
  for _ in $(seq 1 50); do
    caption=$(e2e_caption)
    [ "$caption" = "$expected" ] && return 0
    sleep 0.1
  done
  e2e_fail "caption is '$caption', expected '$expected'"
}

# e2e_first_version_keys INI: how many keys INI holds before its section [EXT], which keeps the
# settings added after the first version.
e2e_first_version_keys() { sed '/^\[EXT\]/,$d' "$1" | grep -c '='; }

e2e_keys() { xdotool key --delay 40 "$@"; sleep 0.2; }
# xdotool reads the text in the locale's encoding: UTF-8, whatever the machine's locale (a fresh
# system has none, and C would refuse the Japanese).
e2e_type() { LC_ALL=C.UTF-8 xdotool type --delay 40 "$1"; sleep 0.2; }

# e2e_wait_exit: waits for the program to end.
e2e_wait_exit() {
  for _ in $(seq 1 50); do
    kill -0 "$E2E_APP_PID" 2>/dev/null || { E2E_APP_PID=""; return 0; }
    sleep 0.1
  done
  e2e_fail "the program did not end"
}

e2e_screenshot() { import -window root "$1"; }

# e2e_answer_file_dialog TITLE PATH: in the file dialog named TITLE, types PATH into its name
# field (where its focus is) and presses Enter; waits until a file is at PATH.
e2e_answer_file_dialog() {
  e2e_window_exact "$1" >/dev/null
  sleep 0.5
  e2e_type "$2"
  e2e_keys Return
  for _ in $(seq 1 100); do [ -s "$2" ] && return 0; sleep 0.1; done
  e2e_fail "nothing was written to $2"
}

# e2e_big_page FILE LINES: a Shift_JIS HTML page of LINES lines of about 100 bytes: Japanese
# text between tags, every line numbered; every 100th line holds "needle".
e2e_big_page() {
  perl -e '
    my $jp = "\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x65\x83\x4c\x83\x58\x83\x67";
    for my $i (1 .. $ARGV[0]) {
      my $word = $i % 100 == 0 ? "needle" : "plain";
      print "<P>$jp <B>bold</B> $word text <FONT COLOR=\"#FF0000\">red</FONT> $i</P>\r\n";
    }' "$2" >"$1"
}
