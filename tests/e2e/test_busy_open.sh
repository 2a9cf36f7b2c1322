#!/usr/bin/env bash
# Opening a 100 MB file through the open dialog: while the file is read and coloured, the
# dialog's image is gone from the screen (the window was painted anew before the work), and
# afterwards the document is there.
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
page="$E2E_TMP/big.html"
e2e_big_page "$page" 1000000
e2e_start
e2e_wait_caption "Pemrin v1.37 "

e2e_keys ctrl+o
dialog=$(e2e_window_exact "開く")
sleep 0.5
# Where the dialog covers the main window: without the window painted anew, the dialog's image
# would stay there (elsewhere the X server itself clears what it leaves).
eval "$(xdotool getwindowgeometry --shell "$dialog" | sed 's/^/DIALOG_/')"
eval "$(xdotool getwindowgeometry --shell "$E2E_WINDOW" | sed 's/^/MAIN_/')"
left=$((DIALOG_X > MAIN_X ? DIALOG_X : MAIN_X))
top=$((DIALOG_Y > MAIN_Y ? DIALOG_Y : MAIN_Y))
right=$((DIALOG_X + DIALOG_WIDTH < MAIN_X + MAIN_WIDTH ? DIALOG_X + DIALOG_WIDTH : MAIN_X + MAIN_WIDTH))
bottom=$((DIALOG_Y + DIALOG_HEIGHT < MAIN_Y + MAIN_HEIGHT ? DIALOG_Y + DIALOG_HEIGHT : MAIN_Y + MAIN_HEIGHT))
[ $((right - left)) -gt 50 ] && [ $((bottom - top)) -gt 50 ] ||
  e2e_fail "the open dialog does not cover the main window: nothing to compare"
area="$((right - left))x$((bottom - top))+${left}+${top}"
e2e_screenshot "$E2E_TMP/asked.png"
e2e_type "$page"
xdotool key Return
sleep 0.1
e2e_screenshot "$E2E_TMP/working.png"
if [ "$(e2e_caption)" != "Pemrin v1.37 " ]; then
  echo "the file was open before the screen could be looked at: nothing to see here"
  exit 77
fi

# How far that area now differs from the dialog (0: its image is still there).
convert "$E2E_TMP/asked.png" -crop "$area" +repage "$E2E_TMP/asked-area.png"
convert "$E2E_TMP/working.png" -crop "$area" +repage "$E2E_TMP/working-area.png"
# (compare's exit status says whether the images differ.)
difference=$({ compare -metric RMSE "$E2E_TMP/asked-area.png" "$E2E_TMP/working-area.png" null: 2>&1 ||
  true; } | sed 's/.*(\(.*\))/\1/')
awk -v d="$difference" 'BEGIN { exit !(d > 0.2) }' ||
  e2e_fail "the dialog's image stays on screen while the file is read ($difference)"

e2e_wait_window "^Pemrin v1\.37 $page\$" 600 >/dev/null
e2e_alive
echo "e2e busy open: ok (the dialog's area changed by $difference)"
