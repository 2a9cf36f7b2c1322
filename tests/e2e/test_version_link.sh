#!/usr/bin/env bash
# The version dialog's link line hands the web address of varne.url to the desktop's browser
# (here a stand-in xdg-open that notes what it was given), never the file itself, and nothing
# when the file names no web page.
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
mkdir -p "$E2E_TMP/desktop"
opened="$E2E_TMP/opened"
cat >"$E2E_TMP/desktop/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$*" >>"$opened"
SCRIPT
chmod +x "$E2E_TMP/desktop/xdg-open"
export PATH="$E2E_TMP/desktop:$PATH"
e2e_start
e2e_wait_caption "Pemrin v1.37 "

e2e_keys alt+h a
dialog=$(e2e_window_exact "ﾊﾞｰｼﾞｮﾝ情報")
sleep 0.5
click_link() {
  # The link line lies at 8, 80 in the dialog, 294 × 12.
  xdotool mousemove --window "$dialog" 40 86 click 1
}

click_link
for _ in $(seq 1 50); do [ -s "$opened" ] && break; sleep 0.1; done
[ "$(cat "$opened" 2>/dev/null)" = "https://example.org/pemrin/" ] ||
  e2e_fail "the browser was given '$(cat "$opened" 2>/dev/null)'"

# A link file naming anything but a web page opens nothing, and the dialog stays.
rm -f "$opened"
printf '[InternetShortcut]\r\nURL=file:///etc/passwd\r\n' >"$E2E_TMP/app/varne.url"
click_link
sleep 1.5
[ ! -e "$opened" ] || e2e_fail "a file address was opened: $(cat "$opened")"
xdotool getwindowname "$dialog" >/dev/null || e2e_fail "the dialog closed"
e2e_alive
echo "e2e version link: ok"
