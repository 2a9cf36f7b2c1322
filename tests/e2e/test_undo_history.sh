#!/usr/bin/env bash
# Undo keeps its history: Ctrl+Z steps back past '>' and Enter, one step each, and Ctrl+Y and
# Ctrl+Shift+Z step forward again; the saved bytes show each state.
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
page="$E2E_TMP/page.html"
printf '<BODY>\r\n\r\n</BODY>' >"$page"
e2e_open "$page"

saved_is() {
  e2e_keys ctrl+s
  e2e_wait_caption "Pemrin v1.37 $page"
  printf "$1" >"$E2E_TMP/expected.html"
  if ! cmp -s "$page" "$E2E_TMP/expected.html"; then
    echo "saved:" >&2
    cat -A "$page" >&2
    e2e_fail "$2"
  fi
}

e2e_keys ctrl+Home Down
e2e_type "hello"
e2e_keys Return
e2e_type "<b>x"
saved_is '<BODY>\r\nhello\r\n<B>x\r\n</BODY>' "'>' did not close the tag"
# '>x' typed, the tag's name upper-cased, '<b' typed: three steps back.
e2e_keys ctrl+z ctrl+z ctrl+z
saved_is '<BODY>\r\nhello\r\n\r\n</BODY>' "Ctrl+Z did not step back past '>'"
e2e_keys ctrl+z
saved_is '<BODY>\r\nhello\r\n</BODY>' "Ctrl+Z did not step back past Enter"
e2e_keys ctrl+y ctrl+y ctrl+shift+z
saved_is '<BODY>\r\nhello\r\n<B\r\n</BODY>' "Ctrl+Y and Ctrl+Shift+Z did not step forward"
echo "e2e undo history: ok"
