#!/usr/bin/env bash
# A 1 MB file on one line (minified HTML): it opens with its tags coloured, takes typing at its
# end with the end on screen (the typed text shows), and Ctrl+S saves exactly the edited bytes.
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
page="$E2E_TMP/min.html"
perl -e '
  my $piece = "<div class=\"a\"><b>\x93\xfa\x96\x7b</b>text</div>";
  print $piece x int(1024 * 1024 / length($piece) + 1);' >"$page"
{ cat "$page"; printf 'xyz'; } >"$E2E_TMP/expected.html"

e2e_open "$page" 300
sleep 0.5
e2e_screenshot "$E2E_TMP/opened.png"
# Pixels of the tags' green, give or take the edges the font smooths.
green_pixels() {
  convert "$1" -fuzz 30% -fill black +opaque '#00FF00' -fill white -opaque '#00FF00' \
    -format '%[fx:int(mean*w*h)]' info:
}
green=$(green_pixels "$E2E_TMP/opened.png")
[ "$green" -gt 100 ] || e2e_fail "the tags are not coloured ($green green pixels)"

e2e_keys ctrl+End
sleep 0.5
e2e_screenshot "$E2E_TMP/end.png"
e2e_type "xyz"
e2e_wait_caption "Pemrin v1.37 $page(更新)"
sleep 0.5
e2e_screenshot "$E2E_TMP/typed.png"
# The typed characters are drawn: the screen differs where they are, by more than a caret.
changed=$(compare -metric AE -fuzz 10% "$E2E_TMP/end.png" "$E2E_TMP/typed.png" null: 2>&1 || true)
[ "${changed%%.*}" -gt 60 ] || e2e_fail "the typed text is not on screen ($changed pixels changed)"
# The view follows the caret to the last row, whose tags show.
green=$(green_pixels "$E2E_TMP/typed.png")
[ "$green" -gt 100 ] || e2e_fail "the end of the text is not on screen ($green green pixels)"
e2e_keys ctrl+s
e2e_wait_caption "Pemrin v1.37 $page"
cmp -s "$page" "$E2E_TMP/expected.html" || e2e_fail "the saved file is not the edited document"
echo "e2e 1 MB single line: ok"
