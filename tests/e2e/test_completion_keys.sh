#!/usr/bin/env bash
# Keys after a completion, with real key presses: `<fo` Tab shows FONT; each other key then
# restores the typed prefix (FO) and does its own work at the caret, as without a completion.
# The saved bytes show where each key left the caret.
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
page="$E2E_TMP/page.html"
printf '<BODY>\r\n\r\n</BODY>' >"$page"
e2e_open "$page"

e2e_keys ctrl+Home Down
# Each line: `<fo` Tab, the key, what is typed after it.
complete() { e2e_type "<fo"; e2e_keys Tab; }
complete; e2e_keys Left; e2e_type "Z"; e2e_keys End Return
complete; e2e_keys BackSpace; e2e_type "x"; e2e_keys Return
complete; e2e_keys Home; e2e_type "y"; e2e_keys End Return
complete; e2e_keys End; e2e_type "e"; e2e_keys Return
complete; e2e_type "z"; e2e_keys Return
complete; e2e_keys shift+z Return
complete; e2e_keys Up Down; e2e_type "d"; e2e_keys Return
complete; e2e_keys Delete
e2e_wait_caption "Pemrin v1.37 $page(更新)"
e2e_keys ctrl+s
e2e_wait_caption "Pemrin v1.37 $page"

printf '<BODY>\r\n<FZO\r\n<Fx\r\ny<FO\r\n<FOe\r\n<FOz\r\n<FOZ\r\n<FOd\r\n<FO</BODY>' \
  >"$E2E_TMP/expected.html"
if ! cmp -s "$page" "$E2E_TMP/expected.html"; then
  echo "saved:" >&2
  cat -A "$page" >&2
  e2e_fail "the keys after the completion did not do their own work"
fi
echo "e2e completion keys: ok"
