#!/usr/bin/env bash
# F12 shows the page in the desktop's browser: with unsaved changes, a hidden copy beside the
# page holding the current text (the page itself untouched, the document still modified); once
# saved, the page itself. The copy is gone when the program ends. The browser is a recording
# xdg-open first on PATH, which keeps each URL and what its file held.
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
mkdir -p "$E2E_TMP/bin"
cat >"$E2E_TMP/bin/xdg-open" <<'SCRIPT'
#!/bin/sh
n=$(($(cat "$E2E_TMP/visits" 2>/dev/null || echo 0) + 1))
printf '%s\n' "$1" >"$E2E_TMP/url.$n"
python3 -c 'import sys, urllib.parse; sys.stdout.buffer.write(urllib.parse.unquote_to_bytes(urllib.parse.urlparse(sys.argv[1]).path))' "$1" >"$E2E_TMP/path.$n"
cp "$(cat "$E2E_TMP/path.$n")" "$E2E_TMP/shown.$n"
echo "$n" >"$E2E_TMP/visits"
SCRIPT
chmod +x "$E2E_TMP/bin/xdg-open"
export PATH="$E2E_TMP/bin:$PATH" E2E_TMP

page="$E2E_TMP/page.html"
printf '<P>old</P>' >"$page"

# wait_visit N: waits until the browser was handed its N-th URL.
wait_visit() {
  for _ in $(seq 1 50); do
    [ "$(cat "$E2E_TMP/visits" 2>/dev/null)" = "$1" ] && return 0
    sleep 0.1
  done
  e2e_fail "the browser was not handed a URL after F12 (visit $1)"
}

e2e_open_modified "$page"
e2e_keys F12
wait_visit 1
copy="$E2E_TMP/.page.html.preview.html"
[ "$(cat "$E2E_TMP/url.1")" = "file://$copy" ] || e2e_fail "URL was $(cat "$E2E_TMP/url.1")"
[ "$(cat "$E2E_TMP/shown.1")" = "x<P>old</P>" ] || e2e_fail "the browser saw '$(cat "$E2E_TMP/shown.1")'"
[ "$(cat "$page")" = "<P>old</P>" ] || e2e_fail "the preview changed the page itself"
e2e_wait_caption "Pemrin v1.37 $page(更新)"

e2e_keys ctrl+s
e2e_wait_caption "Pemrin v1.37 $page"
e2e_keys F12
wait_visit 2
[ "$(cat "$E2E_TMP/url.2")" = "file://$page" ] || e2e_fail "a saved page went as $(cat "$E2E_TMP/url.2")"

e2e_keys alt+f x
e2e_wait_exit
[ ! -e "$copy" ] || e2e_fail "the preview copy outlived the program"
echo "e2e preview in the browser: ok"
