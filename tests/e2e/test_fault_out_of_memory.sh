#!/usr/bin/env bash
# A 300 MB file under an address-space limit of 2 GB (the editor takes about 7 bytes of memory
# for each byte of text, so a 100 MB file fits in that limit and opens): the program says
# "メモリ不足です。" instead of crashing, shows the default document, and goes on working; the
# file is untouched.
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
page="$E2E_TMP/big.html"
perl -e 'my $l = "<P>\x93\xfa\x96\x7b\x8c\xea <B>bold</B> text ".("x" x 90)."</P>\r\n"; print $l for 1..(300*1024*1024/length($l))' >"$page"
sum=$(md5sum <"$page")

E2E_LAUNCHER="prlimit --as=2147483648" e2e_launch "$page"
box=$(e2e_window_exact "Pemrin v1.37" 300)
e2e_screenshot "$E2E_TMP/out-of-memory.png"
e2e_focus "$box"
e2e_keys Return
E2E_WINDOW=$(e2e_window_exact "Pemrin v1.37 " 100)
e2e_focus "$E2E_WINDOW"
e2e_alive
e2e_type "x"
e2e_wait_caption "Pemrin v1.37 (更新)"
e2e_keys alt+f x
e2e_focus "$(e2e_window_exact "更新中の終了に対する警告")"
e2e_keys alt+n
e2e_wait_exit
[ "$(md5sum <"$page")" = "$sum" ] || e2e_fail "the file was changed"
echo "e2e out of memory: ok"
