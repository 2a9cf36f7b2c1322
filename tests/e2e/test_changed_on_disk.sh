#!/usr/bin/env bash
# Another program appends to the open file: Ctrl+S asks whether to overwrite it, Enter gives No
# (the default), the appended line stays and the document stays modified; asked again and
# answered Yes, the document is written.
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
page="$E2E_TMP/page.html"
printf '<P>old</P>\r\n' >"$page"

e2e_open_modified "$page"
sleep 0.1  # a modification time of its own for the other program's write
printf 'appended by another program\r\n' >>"$page"
cp "$page" "$E2E_TMP/theirs.html"

e2e_keys ctrl+s
e2e_focus "$(e2e_window_exact "他のプログラムによる変更")"
e2e_keys Return
sleep 0.5
e2e_alive
e2e_wait_caption "Pemrin v1.37 $page(更新)"
cmp -s "$page" "$E2E_TMP/theirs.html" || e2e_fail "the other program's text was overwritten"

e2e_focus "$E2E_WINDOW"
e2e_keys ctrl+s
e2e_focus "$(e2e_window_exact "他のプログラムによる変更")"
e2e_keys alt+y
e2e_wait_caption "Pemrin v1.37 $page"
printf 'x<P>old</P>\r\n' | cmp -s "$page" - || e2e_fail "Yes did not write the document"
echo "e2e changed on disk: ok"
