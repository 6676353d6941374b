#!/usr/bin/env bash
# How soon an alarm is seen and heard, in the real program on a real sound server (PulseAudio with
# a null sink, a server of the script's own): from the start of each due minute to the alarm
# window mapped, to its sound stream opened on the sink, and to its first audible sample on the
# sink's monitor; and whether any sound came before its window. Underruns (the stream ran dry,
# which in the middle of a sound is a crackle) are counted from the server's log.
# BUSY=n keeps n CPU-bound processes running the whole time (BUSY=2 fills both cores of a
# two-core machine), to see whether the sound still starts in time and without underruns.
# Realtime scheduling, for the sound server and the mixer's audio thread, comes as on a desktop.
# By default from nobody, as on a machine without RealtimeKit (the server is told not to take it
# itself, which it could as root). RTKIT=1 runs RealtimeKit (rtkit-daemon, with a stand-in for
# polkit that grants everything, as polkit does for the user of an active local session) on the
# bench's system bus, and the program asks it as it does on a desktop (the server, run as root
# here, takes the same priority itself). RT=1 gives the sound server (round-robin, 5) and the
# mixer's audio thread (round-robin, 20) the priorities RealtimeKit grants, from outside, as soon
# as each thread appears.
# Needs scripts/setup-bench. About one minute per sample.
# Usage: bench/alarm_sound_latency.sh [build dir] [samples (10)]
BUILD=$(realpath "${1:-build}")
SAMPLES=${2:-10}
BUSY=${BUSY:-0}
CHIMERON=$BUILD/chimeron
ALARM_TOOL=$BUILD/tests/e2e/alarm_tool
source "$(dirname "$0")/../tests/e2e/lib.sh"

start_display
for _ in $(seq 1 "$BUSY"); do
  sh -c 'while :; do :; done' &
  E2E_PIDS+=($!)
done

RTKIT_LOG=$E2E_ROOT/rtkit.log
if [ "${RTKIT:-0}" = 1 ]; then
  [ -x /usr/libexec/rtkit-daemon ] || fail "rtkit is not installed (scripts/setup-bench installs it)"
  "$BUILD/bench/polkit_authority" &
  E2E_PIDS+=($!)
  polkit_there() {
    dbus-send --system --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
      string:org.freedesktop.PolicyKit1 2>/dev/null | grep -q true
  }
  wait_for 10 polkit_there || fail "the polkit stand-in did not start"
  # Its log through a pipe: the daemon limits its file size to nothing, and writing to a file
  # would end it.
  /usr/libexec/rtkit-daemon --stderr 2> >(cat >"$RTKIT_LOG") &
  E2E_PIDS+=($!)
  wait_for 10 grep -qs "Running" "$RTKIT_LOG" || fail "RealtimeKit did not start"
  server_realtime=()
elif [ "${RT:-0}" = 1 ]; then
  server_realtime=()
else
  server_realtime=(--realtime=no --high-priority=no)
fi
PULSE_LOG=$E2E_ROOT/pulse.log
pulseaudio --daemonize=no --exit-idle-time=-1 -n "${server_realtime[@]}" --load=module-native-protocol-unix \
  --load="module-null-sink sink_name=bench" --log-level=debug --log-target=file:"$PULSE_LOG" >/dev/null 2>&1 &
PULSE_PID=$!
E2E_PIDS+=($!)
wait_for 30 pactl info >/dev/null 2>&1 || fail "PulseAudio did not start: $(cat "$PULSE_LOG")"
export SDL_AUDIODRIVER=pulseaudio
STREAMS=$E2E_ROOT/streams
# The shell's own clock: a date process for each event would add its start to the figure.
stdbuf -oL pactl subscribe | while read -r line; do
  case $line in *"'new' on sink-input"*) echo "$EPOCHREALTIME" ;; esac
done >"$STREAMS" &
E2E_PIDS+=($!)
HEARD=$E2E_ROOT/heard
parec -d bench.monitor --raw --format=s16le --rate=44100 --channels=1 --latency-msec=2 |
  "$BUILD/bench/sound_onsets" >"$HEARD" &
E2E_PIDS+=($!)
MAPS=$E2E_ROOT/maps
"$BUILD/bench/map_watch" Alarm >"$MAPS" &
E2E_PIDS+=($!)

# Planted early in a minute, so that "in m minutes" means the minute starts counted from here.
wait_for 70 sh -c 'test "$(date +%-S)" -lt 45' || fail "the clock did not come early in a minute"
for m in $(seq 1 "$SAMPLES"); do "$ALARM_TOOL" plant "$ALARMS_FILE" "$m" 0 "latency $m"; done
first_minute=$(( ($(date +%s) / 60 + 1) * 60 ))
start_chimeron
if [ "${RT:-0}" = 1 ]; then
  chrt -a -r -p 5 "$PULSE_PID" >/dev/null
  # A pipe nobody writes to: reading it with a timeout waits without starting a process.
  mkfifo "$E2E_ROOT/tick"
  (
    exec 9<>"$E2E_ROOT/tick"
    declare -A raised
    while :; do
      for comm in /proc/"$CHIMERON_PID"/task/*/comm; do
        read -r name <"$comm" 2>/dev/null || continue
        task=${comm%/comm}
        task=${task##*/}
        if [[ $name == SDLAudioP* && -z ${raised[$task]:-} ]]; then
          chrt -r -p 20 "$task" && raised[$task]=1
        fi
      done
      read -rt 0.002 -u 9 _ || true
    done
  ) >/dev/null 2>&1 &
  E2E_PIDS+=($!)
fi
# One line per underrun: the server found the stream's queue empty when the sink wanted more.
underrun_count() { grep -c "underrun of" "$PULSE_LOG" || true; }
underruns_before=$(underrun_count)

seen_more_than() { [ "$(grep -c '^[0-9]' "$1")" -gt "$2" ]; }
nth() { grep '^[0-9]' "$1" | sed -n "$2p"; }
ms_between() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.1f", (b - a) * 1000}'; }
stats() { sort -n | awk '{a[NR]=$1} END {if (!NR) {print "-"; exit}
  m = (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2; printf "%.1f (%.1f-%.1f)", m, a[1], a[NR]}'; }
window_ms=() stream_ms=() heard_ms=() stream_gap_ms=() heard_gap_ms=() heard_before_window=0
for m in $(seq 0 $((SAMPLES - 1))); do
  due=$((first_minute + 60 * m))
  wait_for 90 seen_more_than "$MAPS" "$m" || fail "no window for sample $m"
  wait_for 10 seen_more_than "$STREAMS" "$m" || fail "no sound stream for sample $m"
  wait_for 10 seen_more_than "$HEARD" "$m" || fail "no sound heard for sample $m"
  mapped=$(nth "$MAPS" $((m + 1)))
  opened=$(nth "$STREAMS" $((m + 1)))
  heard=$(nth "$HEARD" $((m + 1)))
  window_ms+=("$(ms_between "$due" "$mapped")")
  stream_ms+=("$(ms_between "$due" "$opened")")
  heard_ms+=("$(ms_between "$due" "$heard")")
  stream_gap_ms+=("$(ms_between "$mapped" "$opened")")
  heard_gap_ms+=("$(ms_between "$mapped" "$heard")")
  awk -v a="$heard" -v b="$mapped" 'BEGIN {exit !(a < b)}' && heard_before_window=$((heard_before_window + 1))
  echo "sample $m: window ${window_ms[-1]} ms, stream ${stream_ms[-1]} ms, heard ${heard_ms[-1]} ms after the minute" >&2
  # The sound plays to its end (a few seconds), so that underruns anywhere in it count.
  sleep 4
  window=$(xdotool search --onlyvisible --name '^Alarm$' | head -1) || true
  [ -n "$window" ] || fail "window $m was mapped but cannot be found to answer"
  click_ok_in "$window" || fail "window $m could not be answered"
  wait_for 30 sh -c "! xdotool search --onlyvisible --name '^Alarm\$' >/dev/null" || fail "window $m did not close"
done
underruns=$(( $(underrun_count) - underruns_before ))

echo
if [ "${RTKIT:-0}" = 1 ]; then realtime="from RealtimeKit ($(grep -c "Successfully made thread" "$RTKIT_LOG" || true) grants)"
elif [ "${RT:-0}" = 1 ]; then realtime="set from outside (RT=1)"
else realtime="none"; fi
echo "$SAMPLES alarms, PulseAudio null sink, $BUSY busy processes on $(nproc) cores, realtime scheduling: $realtime; load average $(cut -d' ' -f1-3 /proc/loadavg); median (range)"
echo "| figure | ms |"
echo "|---|---|"
echo "| due minute -> alarm window mapped | $(printf '%s\n' "${window_ms[@]}" | stats) |"
echo "| due minute -> sound stream opened | $(printf '%s\n' "${stream_ms[@]}" | stats) |"
echo "| due minute -> sound heard on the sink's monitor | $(printf '%s\n' "${heard_ms[@]}" | stats) |"
echo "| window mapped -> sound stream opened | $(printf '%s\n' "${stream_gap_ms[@]}" | stats) |"
echo "| window mapped -> sound heard | $(printf '%s\n' "${heard_gap_ms[@]}" | stats) |"
echo "sound heard before its window was mapped: $heard_before_window of $SAMPLES"
# The mixer's buffer, as the stream asks the server for it: 23.22 ms for 1,024 frames, 46.44 ms
# for 2,048.
echo "buffers asked of the server: $(grep -o 'Requested tlength=[0-9.]* ms' "$PULSE_LOG" | cut -d= -f2 |
  sort | uniq -c | awk '{printf "%s%d x %s ms", (NR > 1 ? ", " : ""), $1, $2}')"
# Each stream runs dry once as it ends (its sound played out); any other underrun is a gap in
# the sound or in the silence around it.
echo "underruns in the server's log while the alarms rang: $underruns, $((underruns - SAMPLES)) besides each stream's end"
