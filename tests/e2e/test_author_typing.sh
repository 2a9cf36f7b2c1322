#!/usr/bin/env bash
# What an author types every hour: with TAG_LOWER=1, '<fo' Tab Enter and '<b>' save in lower
# case, as does every tag '>' closes; '</' Tab offers the closing tag of the element still open; Shift+F3 finds the previous
# occurrence of the find dialog's text.
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
printf '[SET]\r\nSPW=0\r\n[EXT]\r\nTAG_LOWER=1\r\n' >"$E2E_TMP/app/pemrin.ini"
page="$E2E_TMP/page.html"
printf '' >"$page"
e2e_open "$page"

e2e_type "<fo"
e2e_keys Tab Return End
e2e_type "<b>x"
e2e_keys Return
e2e_type "<TABLE><TR><TD>x</"
e2e_keys Tab Return
e2e_keys ctrl+s
e2e_wait_caption "Pemrin v1.37 $page"
expected=$'<font><b>x\r\n<table><tr><td>x</td>'
[ "$(cat "$page")" = "$expected" ] || e2e_fail "saved '$(cat -A "$page")'"

# The find dialog finds "x" forwards from the top; Shift+F3 goes back to the one before.
e2e_keys ctrl+Home
e2e_keys ctrl+f
e2e_window_exact "検索" >/dev/null
e2e_type "x"
e2e_keys Return F3
e2e_keys shift+F3
e2e_type "Y"
e2e_keys ctrl+s
e2e_wait_caption "Pemrin v1.37 $page"
expected=$'<font><b>Y\r\n<table><tr><td>x</td>'
[ "$(cat "$page")" = "$expected" ] || e2e_fail "Shift+F3 then Y saved '$(cat -A "$page")'"
echo "e2e author typing: ok"
