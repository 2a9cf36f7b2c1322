#!/usr/bin/env bash
# The question about unsaved changes on closing can be cancelled: Esc at the question, or Esc in
# the save dialog after Yes, leaves the program running with the document still modified and the
# file untouched. A document whose path holds a line break closes like any other.
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
page="$E2E_TMP/page.html"
printf '<P>old</P>\r\n' >"$page"
cp "$page" "$E2E_TMP/old.html"

e2e_open_modified "$page"

# Esc at the question.
e2e_keys alt+f x
e2e_focus "$(e2e_window_exact "更新中の終了に対する警告")"
e2e_keys Escape
sleep 0.5
e2e_alive
e2e_wait_caption "Pemrin v1.37 $page(更新)"

# Yes, then Esc in the save dialog.
e2e_focus "$E2E_WINDOW"
e2e_keys alt+f x
e2e_focus "$(e2e_window_exact "更新中の終了に対する警告")"
e2e_keys alt+y
e2e_focus "$(e2e_wait_window '^(名前を付けて保存|Save As)$')"
e2e_keys Escape
sleep 0.5
e2e_alive
e2e_wait_caption "Pemrin v1.37 $page(更新)"
cmp -s "$page" "$E2E_TMP/old.html" || e2e_fail "the file was changed"
[ "$(ls -A "$E2E_TMP" | grep -c '^\.page')" -eq 0 ] || e2e_fail "a temporary file was left"

# No: the program ends, the file as it was.
e2e_focus "$E2E_WINDOW"
e2e_keys alt+f x
e2e_focus "$(e2e_window_exact "更新中の終了に対する警告")"
e2e_keys alt+n
e2e_wait_exit
cmp -s "$page" "$E2E_TMP/old.html" || e2e_fail "the file was changed"

# A path with a line break: closing writes the settings without it and ends.
odd="$E2E_TMP/two"$'\n'"lines.html"
cp "$page" "$odd"
e2e_start "$odd"
e2e_keys alt+f x
e2e_wait_exit
grep -q $'^CUR_DIR=\r$' "$E2E_TMP/app/pemrin.ini" || e2e_fail "CUR_DIR is not empty"
cmp -s "$odd" "$E2E_TMP/old.html" || e2e_fail "the file with the line break was changed"
echo "e2e unsaved question: ok"
