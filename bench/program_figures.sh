#!/usr/bin/env bash
# What a user of the built program feels, side by side with a bare Qt program that shows only a
# tray icon with our picture and a one-item menu (bench/bare_tray.cpp, built here with the
# program's compiler flags),
# each under the same Xvfb server and real tray host (trayer):
#   ready:   from exec to the tray icon mapped inside the tray host;
#   start-up CPU: CPU time of all threads in the first 5 s, which covers the start until idle;
#   the same two and the memory for the program with a list of 50,000 alarms (no idle figures);
#   memory:  PSS and RSS (smaps_rollup) 30 s after start, the main window never shown; from the
#            first pair, the libraries the program maps that the bare one does not, and the ten
#            mappings where the program keeps the most private memory beyond the bare one;
#   idle:    CPU time and voluntary context switches of all threads over the next 60 s, thread
#            by thread;
# Every start, measured or not, gets a session bus of its own, as a desktop gives every program,
# and a second bus standing in for the system bus (the program listens there for resumes).
#   latency: (the program only) bench/alarm_sound_latency.sh, after the pairs: from the start of
#            a due minute to the alarm window mapped, to its sound stream opened on a PulseAudio
#            null sink, and to its first audible sample.
# The two programs take turns, pair by pair; each figure is the median with its range.
# Needs scripts/setup-bench. Run it on a quiet machine: it takes about 3 minutes per pair plus one
# minute per latency sample.
# Usage: bench/program_figures.sh [build dir] [pairs (10)] [latency samples (10; 0 leaves them out)]
# IDLE_PAIRS=n measures memory and idle use in the first n pairs only (default: all);
# IDLE_SECONDS=s measures idle use over s seconds (default 60; 0 leaves it out).
BUILD=$(realpath "${1:-build}")
PAIRS=${2:-10}
SAMPLES=${3:-10}
IDLE_PAIRS=${IDLE_PAIRS:-$PAIRS}
IDLE_SECONDS=${IDLE_SECONDS:-60}
SRC=$(realpath "$(dirname "$0")/..")
CHIMERON=$BUILD/chimeron
ALARM_TOOL=$BUILD/tests/e2e/alarm_tool
ICON=$SRC/resources/icons/chimeron.svg
source "$SRC/tests/e2e/lib.sh"

# The bare program, compiled as the build compiles ours.
BARE=$E2E_ROOT/bare_tray
flags=$(cmake -N -L "$BUILD" 2>/dev/null | sed -n 's/^CMAKE_CXX_FLAGS:STRING=//p')
type=$(cmake -N -L "$BUILD" 2>/dev/null | sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p')
type_flags=$(cmake -N -LA "$BUILD" 2>/dev/null | sed -n "s/^CMAKE_CXX_FLAGS_${type^^}:STRING=//p")
# shellcheck disable=SC2086
c++ -std=c++20 $flags $type_flags -fPIC $(pkg-config --cflags Qt6Widgets) "$SRC/bench/bare_tray.cpp" -o "$BARE" \
  $(pkg-config --libs Qt6Widgets) || fail "the bare tray program did not build"

# A desktop's runtime folder (/run/user/<uid>, where the lock and the socket live) is a tmpfs:
# a lock file written there costs no disk flush.
if mount -t tmpfs -o mode=0700 tmpfs "$XDG_RUNTIME_DIR" 2>/dev/null; then
  E2E_MOUNTS+=("$XDG_RUNTIME_DIR")
else
  echo "note: the runtime folder could not be a tmpfs here; it is on $(df --output=fstype "$XDG_RUNTIME_DIR" | tail -1)" >&2
fi
start_display
trayer --edge bottom --align right --widthtype pixel --width 120 --height 24 >/dev/null 2>&1 &
E2E_PIDS+=($!)
wait_for 30 xdotool search --name '^panel$' >/dev/null || fail "the tray host did not start"
WATCH=$E2E_ROOT/docked
"$BUILD/bench/tray_watch" >"$WATCH" &
E2E_PIDS+=($!)
wait_for 10 grep -q watching "$WATCH" || fail "tray_watch did not start"

stats() { sort -n | awk '{a[NR]=$1} END {if (!NR) {print "-"; exit}
  m = (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2; printf "%.1f (%.1f-%.1f)", m, a[1], a[NR]}'; }
docked_count() { grep -c '^[0-9]' "$WATCH" || true; }
docked_more_than() { [ "$(docked_count)" -gt "$1" ]; }
# cpu_ms <pid>: CPU time of the threads alive now, in ms.
cpu_ms() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%.1f", s / 1e6}'; }
sleep_until() { sleep "$(awk -v a="$1" -v n="$(date +%s.%N)" 'BEGIN {w = a - n; print (w > 0) ? w : 0}')"; }
# per_task <pid>: "thread cpu-ns voluntary-switches" for each thread alive now.
per_task() {
  local task
  for task in /proc/"$1"/task/*; do
    echo "${task##*/} $(awk '{print $1}' "$task/schedstat" 2>/dev/null) $(awk '/^voluntary_ctxt_switches/ {print $2}' "$task/status" 2>/dev/null)"
  done
}
# task_growth <before> <after>: what the threads used between two per_task snapshots, as
# "cpu-ms switches". Each thread counts from where it stood before, or from zero when it started
# in between; a thread that ended in between is missing (its share is lost, never negative).
task_growth() {
  awk 'NR == FNR {cpu[$1] = $2; sw[$1] = $3; next} NF == 3 {c += $2 - cpu[$1]; s += $3 - sw[$1]}
       END {printf "%.1f %d", c / 1e6, s}' <(echo "$1") <(echo "$2")
}

# start_buses / stop_buses: a session bus and a system bus stand-in for one start; each from the
# session configuration, so that the session's services (the accessibility bus) start on demand
# as on a desktop.
BUS_PIDS=()
# start_bus <name>: BUS_ADDRESS holds its address.
start_bus() {
  local out=$E2E_ROOT/bus.$1
  rm -f "$out.address"
  dbus-daemon --session --nofork --print-address=3 3>"$out.address" </dev/null >/dev/null 2>&1 &
  BUS_PIDS+=($!)
  E2E_PIDS+=($!)
  wait_for 10 test -s "$out.address" || fail "dbus-daemon did not start"
  BUS_ADDRESS=$(head -1 "$out.address")
}
start_buses() {
  start_bus session
  export DBUS_SESSION_BUS_ADDRESS=$BUS_ADDRESS
  start_bus system
  export DBUS_SYSTEM_BUS_ADDRESS=$BUS_ADDRESS
}
stop_buses() {
  local pid
  for pid in "${BUS_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  BUS_PIDS=()
}

# warm <command...>: a start that is not measured, so that the measured one finds the program's
# files in the page cache, however long ago the program last ran: the memory manager of a machine
# like this one pages out what has not been touched for a few seconds, and the program measured
# second in a pair would otherwise pay for reading its files again.
warm() {
  local before pid
  start_buses
  before=$(docked_count)
  "$@" >/dev/null 2>&1 &
  pid=$!
  wait_for 30 docked_more_than "$before" || true
  kill -TERM "$pid"; wait "$pid" 2>/dev/null || true
  stop_buses
}

# measure <name> <command...>: one start, after a warm one; appends "ready pss cpu switches start-cpu
# rss" to $E2E_ROOT/<name>, and keeps the first smaps with memory figures as $E2E_ROOT/<name>.smaps.
# LIST=<file> starts the program with that alarms file, removed afterwards.
measure() {
  local name=$1; shift
  local before t0 pid ready pss="" rss="" cpu="" sw="" startup
  [ -z "${LIST:-}" ] || cp "$LIST" "$ALARMS_FILE"
  warm "$@"
  start_buses
  before=$(docked_count)
  t0=$(date +%s.%N)
  "$@" >/dev/null 2>&1 &
  pid=$!
  if ! wait_for 30 docked_more_than "$before"; then
    echo "$name: no tray icon within 30 s; this sample is left out" >&2
    kill -TERM "$pid"; wait "$pid" 2>/dev/null || true
    stop_buses
    return
  fi
  ready=$(awk -v a="$t0" -v b="$(grep '^[0-9]' "$WATCH" | sed -n "$((before + 1))p")" 'BEGIN {printf "%.1f", (b - a) * 1000}')
  sleep_until "$(awk -v a="$t0" 'BEGIN {printf "%.3f", a + 5}')"
  startup=$(cpu_ms "$pid")
  if [ "$MEASURE_IDLE" = 1 ]; then
    sleep_until "$(awk -v a="$t0" 'BEGIN {printf "%.3f", a + 30}')"
    pss=$(awk '/^Pss:/ {printf "%.1f", $2 / 1024}' "/proc/$pid/smaps_rollup")
    rss=$(awk '/^Rss:/ {printf "%.1f", $2 / 1024}' "/proc/$pid/smaps_rollup")
    [ -e "$E2E_ROOT/$name.smaps" ] || cp "/proc/$pid/smaps" "$E2E_ROOT/$name.smaps"
    if [ "$IDLE_SECONDS" -gt 0 ]; then
      local tasks0
      tasks0=$(per_task "$pid")
      sleep "$IDLE_SECONDS"
      read -r cpu sw <<<"$(task_growth "$tasks0" "$(per_task "$pid")")"
    fi
  fi
  kill -TERM "$pid"; wait "$pid" 2>/dev/null || true
  stop_buses
  [ -z "${LIST:-}" ] || { cmp -s "$LIST" "$ALARMS_FILE" || echo "$name: the program changed the list" >&2; rm -f "$ALARMS_FILE"; }
  # Columns stay in place when the idle figures are left out.
  echo "$ready ${pss:--} ${cpu:--} ${sw:--} $startup ${rss:--}" >>"$E2E_ROOT/$name"
}

# 50,000 alarms, all in the future and so left as they are, of every repeat kind.
LONG_LIST=$E2E_ROOT/long.Chimeron
kinds=0DWMY
for k in $(seq 1 100); do
  "$ALARM_TOOL" plant "$LONG_LIST" $((600 + k * 997)) "${kinds:k%5:1}" "alarm $k" 500 >/dev/null
done
mkdir -p "$DATA_DIR"

# A first start makes the settings: the measured starts are the everyday ones.
MEASURE_IDLE=0 measure first "$CHIMERON"
for pair in $(seq 1 "$PAIRS"); do
  MEASURE_IDLE=$([ "$pair" -le "$IDLE_PAIRS" ] && echo 1 || echo 0)
  if [ $((pair % 2)) = 1 ]; then measure ours "$CHIMERON"; measure bare "$BARE" "$ICON"
  else measure bare "$BARE" "$ICON"; measure ours "$CHIMERON"; fi
  IDLE_SECONDS=0 LIST=$LONG_LIST measure long "$CHIMERON"
  echo "pair $pair: ours $(tail -1 "$E2E_ROOT/ours"), bare $(tail -1 "$E2E_ROOT/bare"), 50,000 alarms $(tail -1 "$E2E_ROOT/long")" >&2
done

values() { awk -v c="$1" '$c != "" && $c != "-" {print $c}' "$E2E_ROOT/$2"; }
column() { values "$1" "$2" | stats; }
# ratio <column> <name> <against>: the median of the pairs' ratios.
ratio() { paste <(values "$1" "$2") <(values "$1" "$3") |
  awk '$2 > 0 {print $1 / $2}' | sort -n | awk '{a[NR]=$1} END {if (!NR) {print "-"; exit}
  printf "%.2f x", (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
echo
echo "$PAIRS pairs ($IDLE_PAIRS with memory and idle figures); median (range)"
echo "| figure | Chimeron | bare Qt tray icon | Chimeron / bare (median of pairs) |"
echo "|---|---|---|---|"
echo "| exec -> tray icon mapped (ms) | $(column 1 ours) | $(column 1 bare) | $(ratio 1 ours bare) |"
echo "| start-up CPU, first 5 s (ms) | $(column 5 ours) | $(column 5 bare) | $(ratio 5 ours bare) |"
echo "| PSS 30 s after start (MB) | $(column 2 ours) | $(column 2 bare) | $(ratio 2 ours bare) |"
echo "| RSS 30 s after start (MB) | $(column 6 ours) | $(column 6 bare) | $(ratio 6 ours bare) |"
echo "| CPU over $IDLE_SECONDS s idle (ms) | $(column 3 ours) | $(column 3 bare) | - |"
echo "| voluntary context switches over $IDLE_SECONDS s | $(column 4 ours) | $(column 4 bare) | - |"
echo
echo "| figure | 50,000 alarms | empty list | 50,000 / empty (median of pairs) |"
echo "|---|---|---|---|"
echo "| exec -> tray icon mapped (ms) | $(column 1 long) | $(column 1 ours) | $(ratio 1 long ours) |"
echo "| start-up CPU, first 5 s (ms) | $(column 5 long) | $(column 5 ours) | $(ratio 5 long ours) |"
echo "| PSS 30 s after start (MB) | $(column 2 long) | $(column 2 ours) | $(ratio 2 long ours) |"
echo
# What the records themselves take once read, measured on the heap of a program that only reads
# them: the yardstick for the PSS the long list adds.
list_bytes=$("$ALARM_TOOL" footprint "$LONG_LIST")
echo "The 50,000 records read from their file hold $(awk -v b="$list_bytes" 'BEGIN {printf "%.1f", b / 1048576}') MB of heap."

# private_by_mapping <smaps>: "kB name" of private memory (clean and dirty) for each mapped file or
# kind of anonymous memory, summed over its mappings.
private_by_mapping() {
  awk '/^[0-9a-f]+-[0-9a-f]+ / {name = (NF >= 6) ? $6 : "[anonymous]"; next}
       /^Private_(Clean|Dirty):/ {kb[name] += $2}
       END {for (n in kb) print kb[n], n}' "$1"
}
if [ -e "$E2E_ROOT/ours.smaps" ] && [ -e "$E2E_ROOT/bare.smaps" ]; then
  private_by_mapping "$E2E_ROOT/ours.smaps" | sort -k2 >"$E2E_ROOT/ours.private"
  private_by_mapping "$E2E_ROOT/bare.smaps" | sort -k2 >"$E2E_ROOT/bare.private"
  echo
  echo "Libraries Chimeron maps that the bare program does not (private kB, first pair):"
  join -1 2 -2 2 -v 1 "$E2E_ROOT/ours.private" "$E2E_ROOT/bare.private" | awk '$1 ~ /\.so/ {print $2, $1}' |
    sort -rn | awk '{printf "  %6d  %s\n", $1, $2}'
  echo
  echo "| mapping (first pair) | private kB, Chimeron | private kB, bare | more in Chimeron |"
  echo "|---|---|---|---|"
  join -1 2 -2 2 -a 1 -e 0 -o 0,1.1,2.1 "$E2E_ROOT/ours.private" "$E2E_ROOT/bare.private" |
    awk '{print $2 - $3, $0}' | sort -rn | head -10 | awk '{printf "| %s | %d | %d | %d |\n", $2, $3, $4, $1}'
fi

# The latency, on a display and sound server of its own, after the pairs.
if [ "$SAMPLES" -gt 0 ]; then
  echo
  bash "$SRC/bench/alarm_sound_latency.sh" "$BUILD" "$SAMPLES"
fi
