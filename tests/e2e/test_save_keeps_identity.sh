#!/usr/bin/env bash
# A saved page stays the file it was. For each case the page is opened, "x" typed and Ctrl+S
# pressed; then its bytes and its stat are checked, and the way the save took is shown: a new
# file in the old one's place (the inode changes) or the file rewritten in place (it stays).
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
nobody=65534

# Each case: a name, a function that prepares $page (returns 1 when the case cannot be made
# here), and a function that checks it after the save.
prepare_hard_link() { ln "$page" "$page.link"; }
check_hard_link() { cmp -s "$page" "$page.link" || e2e_fail "the second name keeps the old text"; }
prepare_owner() { [ "$(id -u)" -eq 0 ] && chown "$nobody:$nobody" "$page" && chmod 0664 "$page"; }
check_owner() {
  [ "$(stat -c %u:%g:%a "$page")" = "$nobody:$nobody:664" ] ||
    e2e_fail "owner, group or mode changed: $(stat -c %u:%g:%a "$page")"
}
prepare_attribute() { setfattr -n user.origin -v web "$page" 2>/dev/null; }
check_attribute() {
  [ "$(getfattr --only-values -n user.origin "$page" 2>/dev/null)" = web ] ||
    e2e_fail "the user.origin attribute is gone"
}
prepare_acl() { setfacl -m "u:$nobody:rw,g:$nobody:r" "$page" 2>/dev/null; }
check_acl() {
  getfacl -n "$page" 2>/dev/null | grep -q "^user:$nobody:rw-" || e2e_fail "the ACL is gone"
  getfacl -n "$page" 2>/dev/null | grep -q "^group:$nobody:r--" || e2e_fail "the ACL is gone"
}
prepare_link() {
  mkdir -p "$E2E_TMP/real"
  mv "$page" "$E2E_TMP/real/page.html"
  ln -s real/page.html "$page"
}
check_link() {
  [ -L "$page" ] || e2e_fail "the symbolic link was replaced"
  printf 'x<P>old</P>\r\n' | cmp -s "$E2E_TMP/real/page.html" - || e2e_fail "not written through"
}

for case in hard_link owner attribute acl link; do
  rm -rf "$E2E_TMP/real" "$E2E_TMP"/page.html*
  page="$E2E_TMP/page.html"
  printf '<P>old</P>\r\n' >"$page"
  if ! "prepare_$case"; then
    echo "$case: cannot be made here, skipped"
    continue
  fi
  inode=$(stat -L -c %i "$page")
  e2e_open_modified "$page"
  e2e_keys ctrl+s
  e2e_wait_caption "Pemrin v1.37 $page"
  e2e_keys alt+f x
  e2e_wait_exit
  printf 'x<P>old</P>\r\n' | cmp -s "$page" - || e2e_fail "$case: the page does not hold the new text"
  "check_$case"
  if [ "$(stat -L -c %i "$page")" = "$inode" ]; then way="rewritten in place"; else way="a new file"; fi
  leftovers=$(find "$E2E_TMP" "$XDG_STATE_HOME" -maxdepth 2 \( -name '.page.html.*' -o -name '*.inplace' \) | wc -l)
  [ "$leftovers" -eq 0 ] || e2e_fail "$case: $leftovers temporary or backup file(s) left"
  echo "$case: kept ($way)"
done

# A link whose file another program removed: Save asks (the file is gone), and Yes writes the
# file through the link.
page="$E2E_TMP/page.html"
rm -rf "$E2E_TMP/real" "$E2E_TMP"/page.html*
mkdir -p "$E2E_TMP/real"
printf '<P>old</P>\r\n' >"$E2E_TMP/real/page.html"
ln -s real/page.html "$page"
e2e_open_modified "$page"
rm "$E2E_TMP/real/page.html"
e2e_keys ctrl+s
e2e_focus "$(e2e_window_exact "他のプログラムによる変更")"
e2e_keys alt+y
e2e_wait_caption "Pemrin v1.37 $page"
check_link
echo "dangling link: written through"
e2e_focus "$E2E_WINDOW"
e2e_keys alt+f x
e2e_wait_exit

# A web root: the folder is root's, the page is the user's. A new file cannot be made there, so
# the page is rewritten in place, its backup kept meanwhile in the user's state folder.
if [ "$(id -u)" -eq 0 ]; then
  www="$E2E_TMP/www"
  mkdir -m 755 "$www"
  page="$www/page.html"
  printf '<P>old</P>\r\n' >"$page"
  chown "$nobody:$nobody" "$page"
  chmod 755 "$E2E_TMP"
  chown -R "$nobody:$nobody" "$HOME" "$E2E_TMP/app"
  inode=$(stat -c %i "$page")
  E2E_LAUNCHER="setpriv --reuid=$nobody --regid=$nobody --clear-groups" e2e_open_modified "$page"
  e2e_keys ctrl+s
  e2e_wait_caption "Pemrin v1.37 $page"
  e2e_keys alt+f x
  e2e_wait_exit
  printf 'x<P>old</P>\r\n' | cmp -s "$page" - || e2e_fail "web root: the page does not hold the new text"
  [ "$(stat -c %i:%u "$page")" = "$inode:$nobody" ] || e2e_fail "web root: the page was replaced"
  [ -z "$(ls -A "$XDG_STATE_HOME/pemrin")" ] || e2e_fail "web root: the backup or its record is left"
  echo "web root: kept (rewritten in place, the backup in the state folder)"
else
  echo "web root: needs root to be made, skipped"
fi
echo "e2e save keeps identity: ok"
