#!/usr/bin/env bash
# 髙 has two codes: FB FC, which iconv and Windows write, and the NEC-selected EE E0 of older
# files. Typed into a page written by iconv it is saved as FB FC, and Find finds every 髙
# whatever its code: the page's, then the old line's EE E0 (not the typed one).
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
page="$E2E_TMP/names.html"
{
  printf '<P>髙橋さん</P>\r\n' | iconv -f UTF-8 -t CP932
  printf '<P>\xEE\xE0\x8B\xB4</P>\r\n'  # 髙橋 with the NEC-selected code
} >"$page"
cp "$page" "$E2E_TMP/original"

# xdotool types a character the keyboard lacks by mapping it to a spare key for the moment of
# the press, and now and then the program reads the key after the mapping is undone: no
# character. A key of its own, mapped before the program starts, is typed like any other.
xmodmap -e "keycode 253 = U9AD9"
e2e_start "$page"
e2e_wait_caption "Pemrin v1.37 $page"
e2e_keys ctrl+End
e2e_type "髙"
e2e_wait_caption "Pemrin v1.37 $page(更新)"
e2e_keys ctrl+s
e2e_wait_caption "Pemrin v1.37 $page"
{ cat "$E2E_TMP/original"; printf '\xFB\xFC'; } | cmp -s - "$page" ||
  { od -c "$page" | tail -3 >&2; e2e_fail "typed 髙 was not saved as FB FC"; }

# Find 髙, then Find Next: the second is the old line's EE E0, which "X" then replaces.
e2e_keys ctrl+Home ctrl+f
find=$(e2e_window_exact "検索")
e2e_type "髙"
e2e_keys Return F3
e2e_focus "$find"
e2e_keys Escape
e2e_focus "$E2E_WINDOW"
e2e_type "X"
e2e_keys ctrl+s
e2e_wait_caption "Pemrin v1.37 $page"
{ LC_ALL=C sed 's/\xEE\xE0/X/' "$E2E_TMP/original"; printf '\xFB\xFC'; } | cmp -s - "$page" ||
  { od -c "$page" | tail -3 >&2; e2e_fail "Find Next did not find EE E0 as 髙"; }
echo "e2e duplicate codes: ok"
