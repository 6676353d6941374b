#!/usr/bin/env bash
# package_lintian.sh <build dir>: Debian's own package checker accepts the package cpack makes:
# no error and no warning (informational tags are shown). Skipped (77) without lintian.
set -euo pipefail
build=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v lintian >/dev/null || { echo "SKIP: lintian is not installed (scripts/setup installs it)"; exit 77; }
source "$(dirname "$0")/make_package.sh"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

make_package "$build" "$out"
# As root lintian wants to be told; it only reads the package.
lintian --allow-root --fail-on error,warning --display-info --tag-display-limit 0 "$DEB" ||
  fail "lintian found errors or warnings in $(basename "$DEB")"
echo "lintian: passed"
