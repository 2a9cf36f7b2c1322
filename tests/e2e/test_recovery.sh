#!/usr/bin/env bash
# Unsaved text survives a kill: killed with SIGKILL three seconds after typing, with SIGTERM at
# once, or losing its X connection at once, the program leaves a recovery file; the next start
# offers it (Enter: Yes), shows the text as a modified document under its old path, and Save As
# writes it.
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
page="$E2E_TMP/page.html"
printf '<P>old</P>\r\n' >"$page"
cp "$page" "$E2E_TMP/old.html"

for signal in KILL TERM X; do
  e2e_start "$page"
  e2e_type "typed "
  e2e_wait_caption "Pemrin v1.37 $page(更新)"
  if [ "$signal" = KILL ]; then sleep 3; fi
  if [ "$signal" = X ]; then
    kill "$E2E_XVFB_PID"
    wait "$E2E_XVFB_PID" 2>/dev/null || true
    e2e_wait_exit
    e2e_start_x
  else
    kill -"$signal" "$E2E_APP_PID"
    e2e_wait_exit
  fi
  compgen -G "$XDG_STATE_HOME/pemrin/unsaved-*.recovery" >/dev/null ||
    e2e_fail "$signal left no recovery file"

  e2e_start
  e2e_focus "$(e2e_window_exact "編集内容の復元")"
  e2e_screenshot "$E2E_TMP/recovery-question.png"
  e2e_keys Return
  e2e_wait_caption "Pemrin v1.37 $page(更新)"
  cmp -s "$page" "$E2E_TMP/old.html" || e2e_fail "the file was written before a save"

  saved="$E2E_TMP/saved-$signal.html"
  e2e_focus "$E2E_WINDOW"
  e2e_keys alt+f a
  e2e_focus "$(e2e_wait_window '^(名前を付けて保存|Save As)$')"
  e2e_keys ctrl+a
  e2e_type "$saved"
  e2e_keys Return
  e2e_wait_caption "Pemrin v1.37 $saved"
  printf 'typed <P>old</P>\r\n' | cmp -s "$saved" - || e2e_fail "Save As did not write the recovered text"
  cmp -s "$page" "$E2E_TMP/old.html" || e2e_fail "the old file was changed"

  # Closed normally, the program leaves nothing behind.
  e2e_focus "$E2E_WINDOW"
  e2e_keys alt+f x
  e2e_wait_exit
  [ -z "$(ls -A "$XDG_STATE_HOME/pemrin")" ] || e2e_fail "files left in the state folder"
  echo "ended by $signal: the text came back"
done
echo "e2e recovery: ok"
