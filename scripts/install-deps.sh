#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the program, the tests and the scripts need,
# skipping what is there, then checks that every command they call can be found.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config git file
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools libqt6svg6-dev
  qt6-translations-l10n qt6-qpa-plugins fonts-ipafont-gothic
  libgtest-dev
  xvfb xauth xdotool x11-utils x11-xserver-utils imagemagick poppler-utils
  desktop-file-utils appstream man-db
  clang libclang-rt-14-dev
  debootstrap
  attr acl
  python3 dbus
)
# The commands the build, the tests (tests/e2e, tests/qt, tests/fuzz), scripts/, bench/peers.sh
# and the generators in tools/ call.
commands=(
  cmake ctest cpack make c++ pkg-config git clang++ readelf file dpkg-deb dpkg-shlibdeps
  Xvfb xvfb-run xauth xdotool xdpyinfo xmodmap import convert identify compare pdftotext pdfinfo pdftoppm
  desktop-file-validate appstreamcli man
  perl iconv setpriv prlimit timeout debootstrap setfattr getfattr setfacl getfacl
  python3 dbus-daemon
)
# Another apt (an update running in the background, say) may hold the package lock: wait
# for it rather than fail.
lock_wait=600

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt_options=(-o "DPkg::Lock::Timeout=$lock_wait")
  # apt-get update takes the lock of the package lists, for which apt itself does not wait.
  for ((waited = 0; ; waited += 5)); do
    if update_log=$(apt-get "${apt_options[@]}" update -qq 2>&1); then break; fi
    if ! grep -q 'Could not get lock' <<<"$update_log" || [ "$waited" -ge "$lock_wait" ]; then
      echo "$update_log" >&2
      exit 1
    fi
    [ "$waited" -gt 0 ] || echo "Waiting for another apt to release the package lists"
    sleep 5
  done
  apt-get "${apt_options[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi

absent=()
for c in "${commands[@]}"; do
  command -v "$c" >/dev/null || absent+=("$c")
done
if [ ${#absent[@]} -gt 0 ]; then
  echo "install-deps.sh: these commands are still missing: ${absent[*]}" >&2
  exit 1
fi
