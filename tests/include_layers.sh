#!/usr/bin/env bash
# The folders depend one way: each may include its own headers and those of the folders below it.
# Prints every include that reaches upwards (or sideways) and fails when there is one.
set -u
src=${1:?source folder}
declare -A allowed=(
  [platform]="platform"
  [alarms]="alarms platform"
  [i18n]="i18n alarms platform"
  [log]="log i18n alarms platform"
  [state]="state log i18n alarms platform"
  [schedule]="schedule state log i18n alarms platform"
  [themes]="themes schedule state log i18n alarms platform"
  [app]="app schedule themes state log i18n alarms platform"
  [ui]="ui app schedule themes state log i18n alarms platform"
  [program]="program ui app schedule themes state log i18n alarms platform"
)
bad=0
for folder in "${!allowed[@]}"; do
  [ -d "$src/$folder" ] || { echo "missing folder $folder"; bad=1; continue; }
  while IFS= read -r hit; do
    target=${hit#*#include \"}
    target=${target%%/*}
    case " ${allowed[$folder]} " in
      *" $target "*) ;;
      *) echo "$folder may not include $target: ${hit#$src/}"; bad=1 ;;
    esac
  done < <(grep -rnE '^#include "[a-z0-9_]+/' "$src/$folder" --include='*.h' --include='*.cpp')
done
# Every source folder of the program is in the table above.
for dir in "$src"/*/; do
  name=$(basename "$dir")
  case $name in tests|bench|build*|cmake|data|resources|scripts) continue ;; esac
  ls "$dir"*.cpp "$dir"*.h >/dev/null 2>&1 || ls "$dir"*/*.cpp >/dev/null 2>&1 || continue
  [ -n "${allowed[$name]+x}" ] || { echo "folder $name has no place in the layers"; bad=1; }
done
exit $bad
