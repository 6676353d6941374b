# Sourced by the package tests: make_package <build dir> <folder> makes the Debian package with
# cpack into the folder and sets DEB to its path.
make_package() {
  cpack -G DEB --config "$1/CPackConfig.cmake" -B "$2" >"$2/cpack.log" 2>&1 ||
    { cat "$2/cpack.log"; fail "cpack did not make a package"; }
  local packages=("$2"/chimeron_*.deb)
  [ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || fail "no single chimeron_*.deb: $(ls "$2")"
  DEB=${packages[0]}
}
