#!/usr/bin/env bash
# A file that ends in a lone lead byte (a truncated last character): typing after it and
# deleting what was typed leaves the byte alone, and the file saves back byte for byte.
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
page="$E2E_TMP/page.txt"
printf 'end\x83' >"$page"
cp "$page" "$E2E_TMP/original.txt"
e2e_open "$page"

e2e_keys ctrl+End
e2e_type "x"
e2e_keys BackSpace
e2e_wait_caption "Pemrin v1.37 $page(更新)"
e2e_keys ctrl+s
e2e_wait_caption "Pemrin v1.37 $page"
cmp -s "$page" "$E2E_TMP/original.txt" || {
  od -c "$page" >&2
  e2e_fail "typing and deleting after the lone byte changed the file"
}

e2e_type "x"
e2e_keys ctrl+s
e2e_wait_caption "Pemrin v1.37 $page"
printf 'end\x83x' >"$E2E_TMP/expected.txt"
cmp -s "$page" "$E2E_TMP/expected.txt" || {
  od -c "$page" >&2
  e2e_fail "the typed character was not saved after the lone byte"
}
echo "e2e lone lead byte: ok"
