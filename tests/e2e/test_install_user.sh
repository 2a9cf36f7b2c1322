#!/usr/bin/env bash
# Installed into a prefix owned by root and run by an ordinary user (setpriv): the settings file
# beside the program cannot be written, so the program reads and writes pemrin.ini in the
# user's configuration folder and closes normally; Save as template writes into the user's data
# folder. A second start reads the settings the user's file holds.
source "$(dirname "$0")/lib.sh"
if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: installing as root and running as another user needs root"
  exit 77
fi
bin_dir=$(cd "$1" && pwd)
e2e_setup "$bin_dir"
chmod 711 "$E2E_TMP" # the user reaches the prefix and the home inside, and lists nothing

user_id=65534 # nobody, nogroup
prefix="$E2E_TMP/prefix"
cmake --install "$(dirname "$bin_dir")" --prefix "$prefix" >"$E2E_TMP/install.log" 2>&1 ||
  e2e_fail "cmake --install failed: $(cat "$E2E_TMP/install.log")"
app_dir="$prefix/lib/pemrin"
home="$E2E_TMP/user"
mkdir -p "$home"
printf '<P>page</P>' >"$home/page.html"
chown -R "$user_id:$user_id" "$home"
as_user() {
  setpriv --reuid="$user_id" --regid="$user_id" --clear-groups \
    env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
    XDG_STATE_HOME="$home/.local/state" XDG_CACHE_HOME="$home/.cache" \
    XDG_RUNTIME_DIR="$home/.runtime" "$@"
}
as_user mkdir -m 700 "$home/.runtime"
! as_user test -w "$app_dir" || e2e_fail "the user can write the program's folder"

# start_as_user ARGS...: the installed program, started by its launcher as the user.
start_as_user() {
  as_user "$prefix/bin/pemrin" "$@" >"$E2E_TMP/app.log" 2>&1 &
  E2E_APP_PID=$!
  disown "$E2E_APP_PID" 2>/dev/null || true
  E2E_WINDOW=$(e2e_wait_window '^Pemrin v1\.37 ' 300)
  e2e_focus "$E2E_WINDOW"
}

# owned_by_user FILE: FILE exists and is the user's.
owned_by_user() {
  for _ in $(seq 1 50); do
    [ -f "$1" ] && break
    sleep 0.1
  done
  [ -f "$1" ] || e2e_fail "no file $1"
  [ "$(stat -c %u "$1")" = "$user_id" ] || e2e_fail "$1 is not the user's"
}

start_as_user "$home/page.html"
e2e_wait_caption "Pemrin v1.37 $home/page.html"
e2e_keys ctrl+End
e2e_type "x"
e2e_wait_caption "Pemrin v1.37 $home/page.html(更新)"

# File > テンプレートとして保存 (the fifth item, no mnemonic), under the name mine.
e2e_keys alt+f Down Down Down Down Return
dialog=$(e2e_window_exact "テンプレート保存Dialog")
e2e_focus "$dialog"
e2e_keys ctrl+a
e2e_type "mine"
e2e_keys Return
template="$home/.local/share/pemrin/mine.tlt"
owned_by_user "$template"
[ "$(cat "$template")" = "<P>page</P>x" ] || e2e_fail "the template holds $(cat -A "$template")"
[ ! -e "$app_dir/mine.tlt" ] || e2e_fail "a template was written beside the program"

# File > Exit, No to saving: the program ends, its settings in the user's folder.
e2e_focus "$E2E_WINDOW"
e2e_keys alt+f x
question=$(e2e_window_exact "更新中の終了に対する警告")
e2e_focus "$question"
e2e_keys alt+n
e2e_wait_exit
ini="$home/.config/pemrin/pemrin.ini"
owned_by_user "$ini"
keys=$(e2e_first_version_keys "$ini")
[ "$keys" -eq 17 ] || e2e_fail "pemrin.ini holds $keys keys, expected 17"
grep -aqxF "CUR_DIR=$home/page.html"$'\r' "$ini" || e2e_fail "CUR_DIR is not the page"
[ ! -e "$app_dir/pemrin.ini" ] || e2e_fail "a settings file was written beside the program"
[ "$(cat "$home/page.html")" = "<P>page</P>" ] || e2e_fail "the page was saved"

# The next start takes its settings from there: the width given.
sed -i 's/^WIDTH=.*/WIDTH=720\r/; s/^SPW=.*/SPW=0\r/' "$ini"
start_as_user
e2e_wait_caption "Pemrin v1.37 "
width=$(xdotool getwindowgeometry "$E2E_WINDOW" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
[ "$width" = 720 ] || e2e_fail "the window is $width pixels wide, the settings say 720"
e2e_keys alt+f x
e2e_wait_exit
grep -aqx $'SPW=0\r' "$ini" || e2e_fail "SPW was not kept"
echo "e2e installed, run by a user: ok"
