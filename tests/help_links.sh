#!/usr/bin/env bash
# Every picture, style sheet and page that the shipped help pages name exists beside them.
#   help_links.sh <data folder>
set -euo pipefail
data=$1
missing=0
while IFS= read -r -d '' page; do
  dir=$(dirname "$page")
  while IFS= read -r target; do
    case $target in ''|'#'*|*:*) continue ;; esac
    if [ ! -e "$dir/${target%%#*}" ]; then echo "$page names missing $target"; missing=1; fi
  done < <(grep -o -E '(src|href)="[^"]*"' "$page" | sed -E 's/^(src|href)="(.*)"$/\2/')
done < <(find "$data/Help" "$data/Quick Help" -name '*.html' -print0)
exit $missing
