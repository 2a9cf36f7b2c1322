#!/usr/bin/env bash
# File names are bytes: a page named caf\xE9.html (Latin-1, not UTF-8) beside its look-alike
# caf\xEF\xBF\xBD.html (the same name with U+FFFD, as Qt decodes the first) is opened from the
# command line, shown with its byte in the caption, and saved; the look-alike is not touched,
# and closing keeps the path's bytes in CUR_DIR. A page with a Shift_JIS name opens and saves as
# any other. (Both are saved by a new file and a rename: the folder is the user's.)
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
export LC_ALL=C.UTF-8
pages="$E2E_TMP/pages"
mkdir "$pages"
latin1="$pages/caf"$'\xE9'".html"
twin="$pages/caf"$'\xEF\xBF\xBD'".html"
sjis="$pages/"$'\x83\x65\x83\x58\x83\x67'".html" # テスト.html
printf '<P>latin1</P>' >"$latin1"
printf '<P>look-alike</P>' >"$twin"
printf '<P>sjis</P>' >"$sjis"
twin_before=$(stat -c '%i %s %Y %y %U %a' "$twin")

# expect_bytes FILE BYTES: waits for FILE to hold exactly BYTES.
expect_bytes() {
  for _ in $(seq 1 50); do
    [ "$(cat "$1")" = "$2" ] && return 0
    sleep 0.1
  done
  e2e_fail "$(printf '%q' "$1") holds $(printf '%q' "$(cat "$1")"), expected $2"
}

# open_type_save FILE SHOWN_CAPTION: starts the program on FILE, checks the caption, types x at
# the end and saves with Ctrl+S.
open_type_save() {
  e2e_start "$1"
  e2e_wait_caption "Pemrin v1.37 $2"
  e2e_keys ctrl+End
  e2e_type "x"
  e2e_wait_caption "Pemrin v1.37 $2(更新)"
  e2e_keys ctrl+s
  e2e_wait_caption "Pemrin v1.37 $2"
}

open_type_save "$latin1" "$pages/caf\\xE9.html"
expect_bytes "$latin1" "<P>latin1</P>x"
[ "$(cat "$twin")" = "<P>look-alike</P>" ] || e2e_fail "the look-alike's bytes changed"
[ "$(stat -c '%i %s %Y %y %U %a' "$twin")" = "$twin_before" ] || e2e_fail "the look-alike was touched"
[ "$(find "$pages" -type f | wc -l)" -eq 3 ] || e2e_fail "files came or went: $(ls -b "$pages")"

# File > Exit: CUR_DIR holds the path's own bytes.
e2e_keys alt+f x
e2e_wait_exit
grep -aqxF "CUR_DIR=$latin1"$'\r' "$E2E_TMP/app/pemrin.ini" ||
  e2e_fail "CUR_DIR: $(grep -a CUR_DIR "$E2E_TMP/app/pemrin.ini" | od -c | head -3)"

open_type_save "$sjis" "$pages/\\x83e\\x83X\\x83g.html"
expect_bytes "$sjis" "<P>sjis</P>x"
e2e_keys alt+f x
e2e_wait_exit
[ "$(cat "$twin")" = "<P>look-alike</P>" ] || e2e_fail "the look-alike's bytes changed"
echo "e2e byte file names: ok"
