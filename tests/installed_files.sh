#!/usr/bin/env bash
# installed_files.sh <build dir> <version>: installs into a throwaway prefix and checks what the desktop needs
# there: the program, its data, a valid launcher, the icon it names and valid AppStream metainfo.
set -euo pipefail
build=$1
expected_version=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

app_id=com.tenbrook.Chimeron
desktop=$prefix/share/applications/$app_id.desktop
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
for file in "$prefix/bin/chimeron" "$prefix/share/chimeron/Languages/English.lng" "$desktop" "$metainfo"; do
  [ -f "$file" ] || fail "not installed: ${file#"$prefix"/}"
done
[ -x "$prefix/bin/chimeron" ] || fail "the program is not executable"
# The audio module lies where the installed program looks for it: its library folder.
module=$(cd "$prefix" && find . -path '*/chimeron/chimeron-audio.so')
[[ "$module" == ./lib*/chimeron/chimeron-audio.so ]] || fail "the audio module is not in the library folder: '$module'"

desktop-file-validate "$desktop" || fail "the launcher does not validate"
key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(key Exec | cut -d' ' -f1)" = chimeron ] || fail "the launcher does not start chimeron: $(key Exec)"
for category in Utility Clock; do
  case ";$(key Categories)" in *";$category;"*) ;; *) fail "not in category $category: $(key Categories)" ;; esac
done
[ -n "$(key Name)" ] && [ -n "$(key Comment)" ] || fail "the launcher has no name or comment"
icon=$prefix/share/icons/hicolor/scalable/apps/$(key Icon).svg
[ -f "$icon" ] || fail "the icon the launcher names is not installed: ${icon#"$prefix"/}"
grep -q '<svg' "$icon" || fail "the icon is not SVG"

appstreamcli validate --no-net "$metainfo" || fail "the metainfo does not validate"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not name the launcher"
version=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo")
[ "$version" = "$expected_version" ] || fail "the metainfo's release is '$version', not $expected_version"
echo "installed files: passed"
