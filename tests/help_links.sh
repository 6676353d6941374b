#!/usr/bin/env bash
# Every shipped language has its help page, and every picture, style sheet and page that the
# shipped help pages name exists beside them.
#   help_links.sh <data folder>
set -euo pipefail
data=$1
missing=0
for language in "$data"/Languages/*.lng; do
  base=$(basename "$language" .lng)
  if [ ! -f "$data/Help/$base.html" ]; then echo "$base has no help page Help/$base.html"; missing=1; fi
done
while IFS= read -r -d '' page; do
  dir=$(dirname "$page")
  while IFS= read -r target; do
    case $target in ''|'#'*|*:*) continue ;; esac
    if [ ! -e "$dir/${target%%#*}" ]; then echo "$page names missing $target"; missing=1; fi
  done < <(grep -o -E '(src|href)="[^"]*"' "$page" | sed -E 's/^(src|href)="(.*)"$/\2/')
done < <(find "$data/Help" "$data/Quick Help" -name '*.html' -print0)
exit $missing
