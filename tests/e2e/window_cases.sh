#!/usr/bin/env bash
# window_cases.sh <case> <wm|nowm> <chimeron> <alarm_tool>
# Window behaviour of the real program under Xvfb, with Debian's openbox as the window manager
# or with no window manager at all (where nothing activates a window unless asked).
CASE=$1
MANAGER=$2
CHIMERON=$3
ALARM_TOOL=$4
source "$(dirname "$0")/lib.sh"
start_display
if [ "$MANAGER" = wm ]; then
  openbox >/dev/null 2>&1 &
  E2E_PIDS+=($!)
  wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
  wait_for 30 wm_running || fail "openbox did not start"
fi

# set_option <name> <number>: a numeric setting written into the store of a stopped program.
set_option() {
  sqlite3 "$REGISTRY" "update reg_values set data = $2 where key like '%\\Options' and name = '$1'"
}

# A first run writes the settings; the program is then ended so that the case can change them.
prepare_settings() {
  start_chimeron
  "$CHIMERON" quit
  wait_for 30 ended "$CHIMERON_PID" || fail "the first run did not end"
}

# The compact window rises into the bottom-right corner when it is shown, whether or not the
# desktop activates it, and it stays out of the taskbar.
case_compact_window_slides_in() {
  prepare_settings
  set_option WindowStyle 2
  mkdir -p "$DATA_DIR"
  "$ALARM_TOOL" plant "$ALARMS_FILE" 0 0 "Water the plants"
  start_chimeron
  wait_for 90 xdotool search --name '^Alarm$' >/dev/null || fail "no alarm window appeared"
  local window
  window=$(xdotool search --name '^Alarm$' | head -1)
  corner() { xdotool getwindowgeometry "$window" | grep -q 'Position: 1012,642'; }
  wait_for 20 corner || fail "the window is not in the corner: $(xdotool getwindowgeometry "$window")"
  xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR || fail "the window has a taskbar entry"
  running "$CHIMERON_PID" || fail "the program ended"
}

"case_$CASE"
echo "e2e $CASE ($MANAGER): passed"
