#!/usr/bin/env bash
# A file too large for the memory the program may take is refused before anything changes:
# File > Open of 100 MB under a limit on the address space that leaves less than opening needs
# shows the Open Error box, and after Cancel the document is as it was, which Ctrl+S then saves.
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
page="$E2E_TMP/page.html"
printf '<HTML>\r\n<BODY>\r\n\x93\xfa\x96\x7b\x8c\xea\r\n</BODY>\r\n</HTML>\r\n' >"$page"
cp "$page" "$E2E_TMP/old.html"
large="$E2E_TMP/large.html"
perl -e 'my $l = "<P>\x93\xfa\x96\x7b text</P>\r\n"; print $l x int(100 * 1024 * 1024 / length($l));' \
  >"$large"

# The program's own size once started, and a limit that leaves it 400 MB more.
e2e_start "$page"
e2e_wait_caption "Pemrin v1.37 $page"
size_kb=$(awk '/^VmSize:/ { print $2 }' "/proc/$E2E_APP_PID/status")
kill "$E2E_APP_PID"
e2e_wait_exit
printf 'ulimit -v %s\nexec "$@"\n' "$((size_kb + 400 * 1024))" >"$E2E_TMP/limited.sh"
E2E_LAUNCHER="bash $E2E_TMP/limited.sh"
e2e_start "$page"
e2e_wait_caption "Pemrin v1.37 $page"
e2e_type "x"
e2e_wait_caption "Pemrin v1.37 $page(更新)"

e2e_keys ctrl+o
question=$(e2e_window_exact "更新中の終了に対する警告")
e2e_focus "$question"
e2e_keys alt+n
e2e_window_exact "開く" >/dev/null
sleep 0.5
e2e_type "$large"
e2e_keys Return
box=$(e2e_window_exact "Open Error" 300)
e2e_screenshot "$E2E_TMP/refused.png"
e2e_focus "$box"
e2e_keys Escape
e2e_alive
e2e_focus "$E2E_WINDOW"
e2e_wait_caption "Pemrin v1.37 $page(更新)"
e2e_keys ctrl+s
e2e_wait_caption "Pemrin v1.37 $page"
{ printf 'x'; cat "$E2E_TMP/old.html"; } | cmp -s "$page" - || e2e_fail "the document was not kept as it was"
echo "e2e file too large: ok"
