#!/usr/bin/env bash
# A 10 MB page with a second hard link is saved in place (a new file would leave the other name
# with the old text). The program is killed (SIGKILL) at ten moments of that save: while it
# encodes the text, and from the moment its backup appears on. Afterwards the page is the old
# text, the new text, or a torn file with a whole backup of the old text noted in the state
# folder; the next start then offers the backup, and Yes puts the old text back. What a kill
# left without need (a record of a file untouched or already whole) goes without a question.
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
page="$E2E_TMP/big.html"
perl -e 'my $l = "<P>\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x65\x83\x4c\x83\x58\x83\x67 <B>bold</B> text ".("x" x 60)."</P>\r\n"; print $l for 1..(10*1024*1024/length($l))' >"$E2E_TMP/old.html"
{ printf 'x'; cat "$E2E_TMP/old.html"; } >"$E2E_TMP/new.html"
records="$XDG_STATE_HOME/pemrin"

backup_exists() { compgen -G "$E2E_TMP/.big.html.*.bak" >/dev/null; }
record_exists() { compgen -G "$records/*.inplace" >/dev/null; }

declare -A seen=()
during=0
for moment in encoding 0 0.002 0.003 0.004 0.005 0.006 0.008 0.012 0.03; do
  cp "$E2E_TMP/old.html" "$page"
  rm -f "$page.link"
  ln "$page" "$page.link"
  e2e_open_modified "$page" 600
  xdotool key ctrl+s
  if [ "$moment" = encoding ]; then
    sleep 0.03
  else
    for _ in $(seq 1 3000); do backup_exists && break; sleep 0.001; done
    sleep "$moment"
  fi
  backup_exists && during=$((during + 1))
  kill -9 "$E2E_APP_PID"
  while kill -0 "$E2E_APP_PID" 2>/dev/null; do sleep 0.01; done
  E2E_APP_PID=""
  cmp -s "$page" "$page.link" || e2e_fail "killed at $moment: the two names differ"

  if cmp -s "$page" "$E2E_TMP/old.html"; then
    state="the old file"
  elif cmp -s "$page" "$E2E_TMP/new.html"; then
    state="the new file"
  else
    state="torn"
    record_exists || e2e_fail "killed at $moment: a torn file without a backup record"
    backup=$(compgen -G "$E2E_TMP/.big.html.*.bak" | head -1)
    cmp -s "$backup" "$E2E_TMP/old.html" || e2e_fail "killed at $moment: a torn file without a whole backup"
  fi
  seen[$state]=$(( ${seen[$state]:-0} + 1 ))

  # What the kill left is settled at the next start: a torn file is offered its backup. So may
  # be a file killed between the end of its write and the note of it; an untouched one is not.
  if record_exists; then
    # The killed program may have kept its unsaved text for recovery (on a loaded machine the
    # kill can come more than the recovery's 2 seconds after typing); that question is another
    # test's, so its file goes before the next start.
    rm -f "$records"/*.recovery
    e2e_launch
    E2E_WINDOW=$(e2e_window_exact "Pemrin v1.37 " 300)
    question=""
    for _ in $(seq 1 20); do
      for id in $(xdotool search --onlyvisible --pid "$E2E_APP_PID" --name '.' 2>/dev/null || true); do
        [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "保存の中断" ] && question=$id
      done
      [ -n "$question" ] && break
      sleep 0.1
    done
    if [ -n "$question" ]; then
      [ "$state" != "the old file" ] || e2e_fail "killed at $moment: an untouched file was offered its backup"
      e2e_focus "$question"
      e2e_screenshot "$E2E_TMP/backup-question.png"
      e2e_keys Return
      sleep 0.5
      cmp -s "$page" "$E2E_TMP/old.html" || e2e_fail "killed at $moment: Yes did not put the old text back"
      cmp -s "$page" "$page.link" || e2e_fail "killed at $moment: the restore broke the link"
      state="$state, restored"
    else
      [ "$state" != torn ] || e2e_fail "killed at $moment: the torn file was not offered its backup"
    fi
    e2e_focus "$E2E_WINDOW"
    e2e_keys alt+f x
    e2e_wait_exit
    ! record_exists || e2e_fail "killed at $moment: the record is still there"
  fi
  ! backup_exists || e2e_fail "killed at $moment: a backup is left beside the page"
  echo "killed at $moment: $state"
done
[ "$during" -gt 0 ] || e2e_fail "no kill came while the backup existed"
echo "e2e kill during an in-place save: ok (old ${seen[the old file]:-0}, new ${seen[the new file]:-0}, torn ${seen[torn]:-0}; $during kills while the backup existed)"
