#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the program and the tests need, skipping what is there.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools libqt6svg6-dev
  qt6-translations-l10n qt6-qpa-plugins fonts-ipafont-gothic
  libgtest-dev
  xvfb xdotool x11-utils poppler-utils desktop-file-utils
  clang libclang-rt-14-dev
  attr acl
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
