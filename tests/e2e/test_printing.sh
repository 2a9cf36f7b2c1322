#!/usr/bin/env bash
# Printing into a PDF file, as on a desktop without a printer: the pages are white apart from
# the text, whatever the editor's background (black by default), and a tab reaches as far on
# paper as on the screen, eight half-width columns.
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
if command -v lpstat >/dev/null && lpstat -a 2>/dev/null | grep -q .; then
  echo "a printer is installed: printing would not go into a PDF"
  exit 77
fi

# The tags blue, which paper shows as it is (the default bright green would print black).
printf 'TAG_COLOR=16711680\r\n' >>"$E2E_TMP/app/pemrin.ini"
# Line 1: a tab, then <X>, the X in column 9; line 2: nine X, the last one in column 9.
page="$E2E_TMP/page.html"
printf '\t<X>\r\n<XXXXXXXXX>\r\n' >"$page"
e2e_start "$page"
e2e_wait_caption "Pemrin v1.37 $page"
sleep 0.5
e2e_focus "$E2E_WINDOW"
import -window "$E2E_WINDOW" "$E2E_TMP/screen.png"

pdf="$E2E_TMP/printed.pdf"
e2e_keys ctrl+p
e2e_answer_file_dialog "PDFファイルに印刷" "$pdf"
pdftoppm -r 100 -f 1 -l 1 -png -singlefile "$pdf" "$E2E_TMP/paper"
paper="$E2E_TMP/paper.png"

# The share of the page that is white, and how many pixels are dark grey to black (the white
# text, printed black).
white=$(convert "$paper" -fuzz 10% -fill black +opaque white -format '%[fx:mean]' info:)
dark=$(convert "$paper" -fuzz 50% -fill white +opaque black -negate -format '%[fx:mean*w*h]' info:)
awk -v w="$white" 'BEGIN { exit !(w > 0.98) }' ||
  e2e_fail "the page is not white apart from the text: $white of it is white"
awk -v d="$dark" 'BEGIN { exit !(d >= 20) }' ||
  e2e_fail "the text does not print black: $dark dark pixels"

# The bounding box "W H X Y" of the blue pixels of an image, within rows [FROM, TO).
blue_box() {
  convert "$1" -crop "100%x$(($3 - $2))+0+$2" +repage -fuzz 25% -fill white +opaque '#0000ff' \
    -trim -format '%w %h %X %Y' info: | tr -d '+'
}
# How far the X after the tab reaches, in widths of the eight columns after the first '<':
# 1 when the tab ends in column 8.
tab_ratio() {
  local image=$1 height top bottom middle
  height=$(identify -format '%h' "$image")
  read -r _ h _ y <<<"$(blue_box "$image" 0 "$height")"
  top=$y
  bottom=$((y + h))
  middle=$(((top + bottom) / 2))
  read -r w1 _ x1 _ <<<"$(blue_box "$image" "$top" "$middle")"
  read -r w2 _ x2 _ <<<"$(blue_box "$image" "$middle" "$bottom")"
  awk -v w1="$w1" -v x1="$x1" -v w2="$w2" -v x2="$x2" \
    'BEGIN { printf "%.3f\n", (x1 + w1 - x2) / w2 }'
}
on_screen=$(tab_ratio "$E2E_TMP/screen.png")
on_paper=$(tab_ratio "$paper")
awk -v s="$on_screen" -v p="$on_paper" 'BEGIN { d = s - p; exit !(d < 0.03 && d > -0.03) }' ||
  e2e_fail "a tab reaches $on_paper on paper, $on_screen on the screen"
awk -v s="$on_screen" 'BEGIN { exit !(s > 0.97 && s < 1.03) }' ||
  e2e_fail "a tab does not end on column 8 on the screen: $on_screen"
echo "e2e printing: ok (white $white, tab on paper $on_paper, on the screen $on_screen)"
