#!/usr/bin/env bash
# The memory a calendar import takes and what it leaves behind, in the running program under
# Xvfb (no tray: nothing else moves): the resident size (VmRSS) and PSS before the import, the
# peak (VmHWM) during it, and both again once it is over. Each calendar gets a fresh start.
#   past:       364,647 past events with a description, some 80 MB (none is added);
#   properties: one event with two million properties, some 14 MB (nothing is added);
#   future:     60,000 future events, some 5 MB (all are added: the list grows by their records).
# Usage: bench/import_memory.sh [build dir]
BUILD=$(realpath "${1:-build}")
SRC=$(realpath "$(dirname "$0")/..")
CHIMERON=$BUILD/chimeron
source "$SRC/tests/e2e/lib.sh"
start_display

make_calendar() {
  python3 - "$1" "$2" <<'PY'
import sys
kind, path = sys.argv[1], sys.argv[2]
with open(path, "w", newline="") as out:
    out.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//EN\r\n")
    if kind == "properties":
        out.write("BEGIN:VEVENT\r\nUID:p\r\nDTSTART:20990101T090000\r\nSUMMARY:Many properties\r\n")
        out.write("X-A:1\r\n" * 2000000)
        out.write("END:VEVENT\r\n")
    else:
        count, year = (364647, 2001) if kind == "past" else (60000, 2099)
        text = "A meeting of the committee about the agenda of the next meeting, held as every week." if kind == "past" else ""
        for i in range(count):
            out.write(f"BEGIN:VEVENT\r\nUID:{kind}-{i}\r\nDTSTART:{year}{i % 12 + 1:02d}{i % 28 + 1:02d}T{i % 24:02d}{i % 60:02d}00\r\n"
                      f"SUMMARY:Event number {i}\r\n" + (f"DESCRIPTION:{text}\r\n" if text else "") + "END:VEVENT\r\n")
    out.write("END:VCALENDAR\r\n")
PY
}

kb() { awk -v k="$2:" '$1 == k { print $2 }' "$1"; }

printf '%-11s %8s %8s %10s %8s %8s %8s %8s\n' calendar "MB" "RSS" "peak RSS" "RSS" "PSS" "PSS" "took"
printf '%-11s %8s %8s %10s %8s %8s %8s %8s\n' "" "" before during after before after "s"
for kind in past properties future; do
  file=$E2E_ROOT/$kind.ics
  make_calendar "$kind" "$file"
  rm -rf "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"
  start_chimeron
  sleep 3
  rss_before=$(kb "/proc/$CHIMERON_PID/status" VmRSS)
  pss_before=$(kb "/proc/$CHIMERON_PID/smaps_rollup" Pss)
  started=$(date +%s.%N)
  if ! "$CHIMERON" --import-ics "$file" >/dev/null 2>"$E2E_ROOT/import.err"; then
    echo "$kind: the import did not finish: $(cat "$E2E_ROOT/import.err")"
    "$CHIMERON" QUIT
    wait_for 30 ended "$CHIMERON_PID"
    continue
  fi
  took=$(echo "$(date +%s.%N) - $started" | bc)
  sleep 2
  peak=$(kb "/proc/$CHIMERON_PID/status" VmHWM)
  rss_after=$(kb "/proc/$CHIMERON_PID/status" VmRSS)
  pss_after=$(kb "/proc/$CHIMERON_PID/smaps_rollup" Pss)
  printf '%-11s %8.1f %8.1f %10.1f %8.1f %8.1f %8.1f %8.1f\n' "$kind" "$(echo "$(stat -c %s "$file") / 1048576" | bc -l)" \
    "$(echo "$rss_before / 1024" | bc -l)" "$(echo "$peak / 1024" | bc -l)" "$(echo "$rss_after / 1024" | bc -l)" \
    "$(echo "$pss_before / 1024" | bc -l)" "$(echo "$pss_after / 1024" | bc -l)" "$took"
  "$CHIMERON" QUIT
  wait_for 30 ended "$CHIMERON_PID"
  rm -f "$file"
done
