#!/usr/bin/env bash
# package_contents.sh <build dir>: makes the Debian package with cpack into a throwaway folder and
# checks its control data and the files it carries.
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log"; fail "cpack did not make a package"; }
packages=("$out"/chimeron_*.deb)
[ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || fail "no single chimeron_*.deb: $(ls "$out")"
deb=${packages[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = chimeron ] || fail "package name: $(field Package)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture: $(field Architecture)"
depends=$(field Depends)
# The libraries come from dpkg-shlibdeps, with versions.
for library in libqt6widgets6 libqt6svg6 libqt6dbus6 libsqlite3-0 libsdl2-mixer-2.0-0 libc6; do
  grep -Eq "(^|, )$library \(>= [^)]+\)" <<<"$depends" || fail "Depends lacks $library: $depends"
done
! grep -q libqt6network6 <<<"$depends" || fail "Depends names Qt Network, which the program does not use: $depends"

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/chimeron \
            ./usr/share/applications/com.tenbrook.Chimeron.desktop \
            ./usr/share/metainfo/com.tenbrook.Chimeron.metainfo.xml \
            ./usr/share/icons/hicolor/scalable/apps/chimeron.svg \
            ./usr/share/chimeron/Languages/English.lng \
            ./usr/share/chimeron/License.txt; do
  grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done
grep -qE '^\./usr/lib/(.+/)?chimeron/chimeron-audio\.so$' <<<"$contents" || fail "the package lacks the audio module"
if grep -v '^\./usr/' <<<"$contents" | grep -qvxE '\./|\./usr/?'; then
  fail "files outside /usr: $(grep -v '^\./usr/' <<<"$contents" | tr '\n' ' ')"
fi

# Stripped: the debugging data of a RelWithDebInfo build stays out of the package.
mkdir "$out/root"
dpkg-deb -x "$deb" "$out/root"
! readelf -S "$out/root/usr/bin/chimeron" | grep -q '\.debug_info' || fail "the program is not stripped"
echo "package contents: passed"
