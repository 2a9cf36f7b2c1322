#!/usr/bin/env bash
# A UTF-8 page named on the command line: the status bar says UTF-8, and the page's Japanese is
# the editor's text: saved after one change made and taken back, the file holds it in Shift_JIS,
# ～ and 髙 as Windows writes them and the emoji code page 932 lacks as a reference.
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
page="$E2E_TMP/page.html"
printf '<HTML>\r\n<TITLE>翻訳</TITLE>\r\n<BODY>\r\n日本語のページ、10時～18時、髙橋😀\r\n</BODY>\r\n</HTML>\r\n' >"$page"
sed 's/😀/\&#128512;/' "$page" | iconv -f UTF-8 -t CP932 >"$E2E_TMP/expected.sjis"

PEMRIN_REPORT_STATUS=1 e2e_start "$page"
e2e_wait_caption "Pemrin v1.37 $page"
grep -q '^status: .*\[UTF-8\]$' "$E2E_TMP/app.log" || e2e_fail "the status bar does not say [UTF-8]"
e2e_type "x"
e2e_wait_caption "Pemrin v1.37 $page(更新)"
e2e_keys BackSpace
e2e_keys ctrl+s
e2e_wait_caption "Pemrin v1.37 $page"
cmp -s "$page" "$E2E_TMP/expected.sjis" || { od -c "$page" | head >&2; e2e_fail "the saved file is not the page in Shift_JIS"; }
echo "e2e UTF-8 file: ok"
