#!/usr/bin/env bash
# From the start of a due minute to the alarm window being opened, in the real program: the
# first thing the opener does is ask the session bus about the screen saver, and strace
# timestamps that message (strace slows system calls, so these are upper bounds).
# Needs strace (apt-get install strace). Usage: bench/announce_latency.sh [build dir] [samples]
BUILD=$(realpath "${1:-build}")
SAMPLES=${2:-3}
CHIMERON=$BUILD/chimeron
source "$(dirname "$0")/../tests/e2e/lib.sh"
start_display

for m in $(seq 1 "$SAMPLES"); do "$BUILD/tests/e2e/alarm_tool" plant "$ALARMS_FILE" "$m" 0 "latency $m"; done
first_minute=$(( ($(date +%s) / 60 + 1) * 60 ))
strace -f -tt -e trace=sendmsg -o "$E2E_ROOT/trace" "$CHIMERON" >/dev/null 2>&1 &
E2E_PIDS+=($!)
windows_seen_more_than() { [ "$(grep -c 'org.freedesktop.ScreenSaver' "$E2E_ROOT/trace")" -gt "$1" ]; }
for m in $(seq 0 $((SAMPLES - 1))); do
  wait_for 90 windows_seen_more_than "$m" || fail "no window for sample $m"
  wait_for 30 xdotool search --onlyvisible --name '^Alarm$' >/dev/null || fail "window $m not mapped"
  sleep 1
  click_ok_in "$(xdotool search --onlyvisible --name '^Alarm$' | head -1)"
done
grep 'org.freedesktop.ScreenSaver' "$E2E_ROOT/trace" | awk '{print $2}' | head -n "$SAMPLES" |
  while IFS=: read -r h m s; do
    echo "$h $m $s"
  done | awk -v first="$first_minute" '
    { secs = $1 * 3600 + $2 * 60 + $3; printf "%.1f ", (secs - int(secs / 60) * 60) * 1000 }
    END { print "ms after the minute" }'
