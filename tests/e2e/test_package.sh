#!/usr/bin/env bash
# The Debian package (cpack -G DEB): named pemrin_VERSION_ARCH.deb, it depends on what the
# program needs at run time (Qt's libraries and platform plugins, the IPA fonts, the Japanese
# translations of Qt's dialogs), puts every file where Debian expects it with the program
# stripped, and the program unpacked from it answers --version. (scripts/fresh-check.sh
# installs it with apt on a fresh system and opens its window.)
set -euo pipefail

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

bin_dir=$(cd "$1" && pwd)
build_dir=$(dirname "$bin_dir")
tmp=$(mktemp -d /tmp/pemrin-package.XXXXXX)
trap 'rm -rf "$tmp"' EXIT

(cd "$build_dir" && cpack -G DEB -B "$tmp/out") >"$tmp/cpack.log" 2>&1 ||
  fail "cpack -G DEB failed: $(tail -20 "$tmp/cpack.log")"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
deb="$tmp/out/pemrin_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$tmp/out")"

[ "$(dpkg-deb -f "$deb" Package)" = pemrin ] || fail "Package field"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "Version field"
depends=$(dpkg-deb -f "$deb" Depends)
names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//')
for needed in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 qt6-qpa-plugins \
  fonts-ipafont-gothic qt6-translations-l10n; do
  grep -qx "$needed" <<<"$names" || fail "it does not depend on $needed: $depends"
done

dpkg-deb -x "$deb" "$tmp/root"
for file in usr/lib/pemrin/pemrin usr/lib/pemrin/new.tlt usr/lib/pemrin/fronttag.dic \
  usr/lib/pemrin/varne.url usr/share/applications/pemrin.desktop \
  usr/share/icons/hicolor/scalable/apps/pemrin.svg \
  usr/share/metainfo/org.example.pemrin.metainfo.xml usr/share/man/man1/pemrin.1.gz; do
  [ -f "$tmp/root/$file" ] || fail "no /$file in the package"
done
[ "$(readlink "$tmp/root/usr/bin/pemrin")" = ../lib/pemrin/pemrin ] ||
  fail "/usr/bin/pemrin is not a link to the program"
! readelf -S --wide "$tmp/root/usr/lib/pemrin/pemrin" | grep -qE ' \.(debug_info|symtab) ' ||
  fail "the packaged program is not stripped"
[ "$(env -u DISPLAY "$tmp/root/usr/bin/pemrin" --version)" = "Pemrin v$version" ] ||
  fail "the packaged program does not answer --version with Pemrin v$version"
echo "e2e package: ok"
