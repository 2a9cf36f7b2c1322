#!/usr/bin/env bash
# The program killed (SIGKILL) in the middle of saving a 10 MB document, at several moments:
# while it encodes the text, as its temporary file appears, and a few milliseconds into writing
# it. Afterwards the file is byte for byte either the old contents or the new, never a mix and
# never cut short; the temporary files the kills left are removed by the next save.
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
page="$E2E_TMP/big.html"
perl -e 'my $l = "<P>\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x65\x83\x4c\x83\x58\x83\x67 <B>bold</B> text ".("x" x 60)."</P>\r\n"; print $l for 1..(10*1024*1024/length($l))' >"$E2E_TMP/old.html"
{ printf 'x'; cat "$E2E_TMP/old.html"; } >"$E2E_TMP/new.html"

temporary_exists() { compgen -G "$E2E_TMP/.big.html.*.tmp" >/dev/null; }

mid_write=0
mkdir -p "$E2E_TMP/leftovers"
# kill_at MOMENT: saves the modified page and kills the program at that moment of the save.
kill_at() {
  local moment=$1
  cp "$E2E_TMP/old.html" "$page"
  # A killed program's unsaved text would be offered at the next start: another test's question.
  rm -f "$XDG_STATE_HOME"/pemrin/*.recovery
  e2e_open_modified "$page" 600
  xdotool key ctrl+s
  if [ "$moment" = encoding ]; then
    sleep 0.03
  else
    # The moment the temporary file appears the write has begun.
    for _ in $(seq 1 2000); do temporary_exists && break; sleep 0.001; done
    sleep "$moment"
  fi
  kill -9 "$E2E_APP_PID"
  while kill -0 "$E2E_APP_PID" 2>/dev/null; do sleep 0.01; done
  E2E_APP_PID=""
  if temporary_exists; then
    mid_write=$((mid_write + 1))
    mv "$E2E_TMP"/.big.html.*.tmp "$E2E_TMP/leftovers/"  # out of the way of the next moment
  fi
  if cmp -s "$page" "$E2E_TMP/old.html"; then
    echo "killed at $moment: the old file"
  elif cmp -s "$page" "$E2E_TMP/new.html"; then
    echo "killed at $moment: the new file"
  else
    e2e_fail "killed at $moment: the file is neither the old nor the new ($(stat -c %s "$page") bytes)"
  fi
}

for moment in encoding 0 0.002 0.005 0.02 0.5; do kill_at "$moment"; done
# A save takes a few milliseconds only: on a busy machine every kill may miss the write. Try
# again at its start until one lands in it.
for _ in $(seq 1 10); do
  [ "$mid_write" -gt 0 ] && break
  kill_at 0
done
[ "$mid_write" -gt 0 ] || e2e_fail "no kill came while the temporary file was being written"

# The next save removes the litter of the killed ones (their programs no longer run), and
# leaves a temporary file of a running program alone.
sleep 600 &
running=$!
cp "$E2E_TMP/old.html" "$E2E_TMP/.big.html.$running.1.tmp"
mv "$E2E_TMP"/leftovers/.big.html.*.tmp "$E2E_TMP/"
e2e_start "$page"
e2e_type "y"
e2e_wait_caption "Pemrin v1.37 $page(更新)"
e2e_keys ctrl+s
e2e_wait_caption "Pemrin v1.37 $page"
left=$(compgen -G "$E2E_TMP/.big.html.*.tmp" || true)
kill "$running"
[ "$left" = "$E2E_TMP/.big.html.$running.1.tmp" ] || e2e_fail "temporary files after the save: ${left:-none}"
echo "e2e kill during save: ok ($mid_write kills during the write)"
