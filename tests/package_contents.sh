#!/usr/bin/env bash
# package_contents.sh <build dir>: makes the Debian package with cpack into a throwaway folder and
# checks its control data and the files it carries.
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
source "$(dirname "$0")/make_package.sh"

make_package "$build" "$out"
deb=$DEB

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = chimeron ] || fail "package name: $(field Package)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture: $(field Architecture)"
depends=$(field Depends)
# The libraries come from dpkg-shlibdeps, with versions.
for library in libqt6widgets6 libqt6svg6 libqt6dbus6 libsqlite3-0 libsdl2-mixer-2.0-0 libc6; do
  grep -Eq "(^|, )$library \(>= [^)]+\)" <<<"$depends" || fail "Depends lacks $library: $depends"
done
# The opener for help pages, and RealtimeKit for the mixer's short buffer on a busy machine.
[ "$(field Recommends)" = "xdg-utils, rtkit" ] || fail "Recommends: $(field Recommends)"
! grep -q libqt6network6 <<<"$depends" || fail "Depends names Qt Network, which the program does not use: $depends"

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/chimeron \
            ./usr/share/applications/com.tenbrook.Chimeron.desktop \
            ./usr/share/metainfo/com.tenbrook.Chimeron.metainfo.xml \
            ./usr/share/icons/hicolor/scalable/apps/chimeron.svg \
            ./usr/share/chimeron/Languages/English.lng \
            ./usr/share/chimeron/License.txt \
            ./usr/share/doc/chimeron/copyright \
            ./usr/share/doc/chimeron/changelog.gz \
            ./usr/share/man/man1/chimeron.1.gz; do
  grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done
for module in audio calendar settings wayland; do
  grep -qE "^\./usr/lib/(.+/)?chimeron/chimeron-$module\.so$" <<<"$contents" || fail "the package lacks the $module module"
done
if grep -v '^\./usr/' <<<"$contents" | grep -qvxE '\./|\./usr/?'; then
  fail "files outside /usr: $(grep -v '^\./usr/' <<<"$contents" | tr '\n' ' ')"
fi

# Stripped: the debugging data of a RelWithDebInfo build stays out of the package.
mkdir "$out/root"
dpkg-deb -x "$deb" "$out/root"
! readelf -S "$out/root/usr/bin/chimeron" | grep -q '\.debug_info' || fail "the program is not stripped"
# The sound, calendar, settings store and Wayland libraries come with their modules only, when
# wanted.
needed=$(readelf -d "$out/root/usr/bin/chimeron" | grep NEEDED)
! grep -qE 'libSDL2|libical|libsqlite3|libwayland' <<<"$needed" ||
  fail "the program itself needs SDL2, libical, SQLite or Wayland: $needed"

# The manual page tells of QUIT and of every option --help names.
page=$(zcat "$out/root/usr/share/man/man1/chimeron.1.gz")
grep -q '^\.B quit$' <<<"$page" || fail "the manual page does not tell of quit"
for option in $("$build/chimeron" --help | grep -oE -- '--[a-z]+' | sort -u); do
  grep -qF -- "${option//-/\\-}" <<<"$page" || fail "the manual page does not tell of $option"
done
# The private sound module needs no ldconfig, so the package has no maintainer scripts.
mkdir "$out/control"
dpkg-deb -e "$deb" "$out/control"
for script in preinst postinst prerm postrm; do
  [ ! -e "$out/control/$script" ] || fail "the package has a $script: $(cat "$out/control/$script")"
done
echo "package contents: passed"
