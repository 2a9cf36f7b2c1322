#!/usr/bin/env bash
# The File menu's recent files reopen a page after a restart: the page opened last is the
# first entry, and choosing the second opens the page before it.
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
first="$E2E_TMP/first.html"
second="$E2E_TMP/second.html"
printf '<P>first</P>' >"$first"
printf '<P>second</P>' >"$second"

for page in "$first" "$second"; do
  e2e_open "$page"
  e2e_keys alt+f x
  e2e_wait_exit
done
grep -q "^RECENT1=$second" "$E2E_TMP/app/pemrin.ini" || e2e_fail "RECENT1 is not the page opened last"

e2e_start
e2e_keys alt+f r 2
e2e_wait_caption "Pemrin v1.37 $first"
e2e_keys ctrl+End
e2e_type "!"
e2e_keys ctrl+s
e2e_wait_caption "Pemrin v1.37 $first"
[ "$(cat "$first")" = "<P>first</P>!" ] || e2e_fail "the reopened page saved as '$(cat "$first")'"
echo "e2e recent files: ok"
