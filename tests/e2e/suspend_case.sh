#!/usr/bin/env bash
# suspend_case.sh <chimeron> <alarm_tool> <fake_logind>: the computer sleeps through alarms.
# libfaketime moves the program's wall clock forward while it runs, as a resume does (the
# monotonic clock, which stands still during a suspend, is left alone), and a stand-in for logind
# announces the resume on the (private) system bus.
CHIMERON=$1
ALARM_TOOL=$2
FAKE_LOGIND=$3
source "$(dirname "$0")/lib.sh"
start_display

FAKETIME_LIBRARY=$(dpkg -L libfaketime | grep '/libfaketime\.so\.1$' | head -1)
[ -n "$FAKETIME_LIBRARY" ] || fail "libfaketime is not installed"
TIMESTAMP_FILE=$E2E_ROOT/faketime
echo "+0" >"$TIMESTAMP_FILE"

alarm_window() { xdotool search --onlyvisible --name '^Alarm$' 2>/dev/null | head -1; }
window_open() { [ -n "$(alarm_window)" ]; }
no_window_open() { ! window_open; }
now_ms() { date +%s%3N; }
# Clicks OK in the window until it is gone: a click that comes while the window is still being
# set up is lost. Only this window is clicked, never the one that follows it.
dismissed() {
  xdotool search --onlyvisible --name '^Alarm$' 2>/dev/null | grep -qx "$1" || return 0
  click_ok_in "$1" 2>/dev/null
  sleep 0.5
  ! xdotool search --onlyvisible --name '^Alarm$' 2>/dev/null | grep -qx "$1"
}

mkdir -p "$DATA_DIR"
"$ALARM_TOOL" plant "$ALARMS_FILE" 5 D "daily, slept through by more than a day"
"$ALARM_TOOL" plant "$ALARMS_FILE" 180 0 "once, slept through by less than a day"
"$ALARM_TOOL" plant "$ALARMS_FILE" 1800 0 "once, still ahead"
planted=$("$ALARM_TOOL" dump "$ALARMS_FILE")

LD_PRELOAD=$FAKETIME_LIBRARY FAKETIME_TIMESTAMP_FILE=$TIMESTAMP_FILE FAKETIME_NO_CACHE=1 \
  FAKETIME_DONT_FAKE_MONOTONIC=1 start_chimeron
sleep 2
no_window_open || fail "an alarm window opened before the sleep"

# Resume 26 hours later.
echo "+26h" >"$TIMESTAMP_FILE.new" && mv "$TIMESTAMP_FILE.new" "$TIMESTAMP_FILE"
resumed=$(now_ms)
"$FAKE_LOGIND" || fail "the resume could not be announced"
# The missed-alarm rules move the daily alarm one day on, which is still past: it is announced
# once, as is the one-time alarm that is less than a day late. One window at a time.
windows=0
while wait_for 90 window_open; do
  [ $windows -gt 0 ] || echo "first window $(($(now_ms) - resumed)) ms after the clock jumped (announced 0.6 s after it)"
  windows=$((windows + 1))
  [ $windows -le 2 ] || fail "a third alarm window opened"
  wait_for 30 dismissed "$(alarm_window)" || fail "the alarm window did not close"
  # The next one, if any, follows within a second; the wait is generous.
  wait_for 5 window_open || break
done
[ $windows -eq 2 ] || fail "$windows alarm windows instead of 2"

# Nothing fires twice: the dates moved on by exactly what was announced.
dump=$("$ALARM_TOOL" dump "$ALARMS_FILE")
day() { date -d "$1" +%Y-%m-%d; }
daily=$(grep 'daily' <<<"$dump")
[ "${daily%% *}" = "$(day "$(grep daily <<<"$planted" | cut -c1-10) + 2 days")" ] ||
  fail "the daily alarm was not moved on exactly two days: $daily (planted $(grep daily <<<"$planted"))"
grep -q 'active=1 done=1 once, slept through by less than a day' <<<"$dump" || fail "the late one-time alarm: $dump"
grep -q 'active=1 done=0 once, still ahead' <<<"$dump" || fail "the future alarm changed: $dump"
sleep 2
no_window_open || fail "an alarm window opened again"
running "$CHIMERON_PID" || fail "the program ended"
echo "e2e suspend_and_resume: passed"
