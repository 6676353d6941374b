#!/usr/bin/env bash
# Measures the built program under its own Xvfb server:
#   start-up: from exec to the event loop running (a QUIT sent at once is handled there);
#   memory: resident set after 30 s idle;
#   alarm latency: from the start of a due minute to the alarm window being mapped.
# Usage: bench/program_figures.sh [build dir] [alarm samples]
BUILD=$(realpath "${1:-build}")
SAMPLES=${2:-5}
CHIMERON=$BUILD/chimeron
ALARM_TOOL=$BUILD/tests/e2e/alarm_tool
source "$(dirname "$0")/../tests/e2e/lib.sh"
start_display

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

startup_ms() {
  local t0 t1 pid
  t0=$(date +%s%N)
  "$CHIMERON" >/dev/null 2>&1 &
  pid=$!
  wait_for 30 test -S "$SOCKET"
  "$CHIMERON" quit
  wait "$pid"
  t1=$(date +%s%N)
  echo $(((t1 - t0) / 1000000))
}

"$CHIMERON" >/dev/null 2>&1 & pid=$!; wait_for 30 options_saved; "$CHIMERON" quit; wait "$pid"  # first start
echo "start-up to idle, median of 10 (ms): $(for i in $(seq 10); do startup_ms; done | median)"

start_chimeron
sleep 30
echo "resident memory after 30 s idle (KiB): $(awk '/VmRSS/ {print $2}' "/proc/$CHIMERON_PID/status")"

# One one-time alarm per coming minute; each window is closed as soon as it is mapped.
"$CHIMERON" quit; wait "$CHIMERON_PID" || true
for m in $(seq 1 "$SAMPLES"); do "$ALARM_TOOL" plant "$ALARMS_FILE" "$m" 0 "latency $m"; done
first_minute=$(( ($(date +%s) / 60 + 1) * 60 ))
start_chimeron
"$BUILD/bench/map_watch" Alarm >"$E2E_ROOT/maps" &
E2E_PIDS+=($!)
maps_seen_more_than() { [ "$(grep -c '^[0-9]' "$E2E_ROOT/maps")" -gt "$1" ]; }
latencies=()
for m in $(seq 0 $((SAMPLES - 1))); do
  wait_for 90 maps_seen_more_than "$m" || fail "no window for sample $m"
  mapped=$(grep '^[0-9]' "$E2E_ROOT/maps" | sed -n "$((m + 1))p")
  latencies+=("$(awk -v t="$mapped" -v s=$((first_minute + 60 * m)) 'BEGIN {printf "%.1f", (t - s) * 1000}')")
  click_ok_in "$(xdotool search --name '^Alarm$' | head -1)"
done
echo "alarm window mapped after the minute began (ms): ${latencies[*]}"
echo "median (ms): $(printf '%s\n' "${latencies[@]}" | median)"
