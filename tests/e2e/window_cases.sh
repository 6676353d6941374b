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
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
start_window_manager() {
  local try pid
  for try in 1 2 3; do
    openbox >/dev/null 2>&1 &
    pid=$!
    E2E_PIDS+=("$pid")
    wait_for 10 wm_running && return 0
    kill "$pid" 2>/dev/null || true
  done
  fail "openbox did not start"
}
[ "$MANAGER" = nowm ] || start_window_manager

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
  wait_for_alarm_window
  local window=$ALARM_WINDOW
  corner() { xdotool getwindowgeometry "$window" | grep -q 'Position: 1012,642'; }
  wait_for 20 corner || fail "the window is not in the corner: $(xdotool getwindowgeometry "$window")"
  xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR || fail "the window has a taskbar entry"
  running "$CHIMERON_PID" || fail "the program ended"
}

# The standard alarm window sits in the middle of the screen with its frame counted, and asks for
# a title bar that can only move and close it. openbox keeps its minimise button whatever a window
# asks; it offers no maximising or resizing for the window.
case_standard_window_centred_with_close_box() {
  mkdir -p "$DATA_DIR"
  "$ALARM_TOOL" plant "$ALARMS_FILE" 0 0 "Stretch your legs"
  start_chimeron
  wait_for_alarm_window
  local window=$ALARM_WINDOW
  centred() {
    local extents left=0 right=0 top=0 bottom=0 X Y W H
    extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | grep -o '[0-9]*, [0-9]*, [0-9]*, [0-9]*' || true)
    [ -z "$extents" ] || IFS=', ' read -r left right top bottom <<<"$extents"
    read -r X Y W H < <(xwininfo -id "$window" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
                                                    /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}')
    FRAME="$((X - left)),$((Y - top)) $((W + left + right))x$((H + top + bottom))"
    local dx=$((2 * (X - left) + W + left + right - 1280)) dy=$((2 * (Y - top) + H + top + bottom - 800))
    [ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ]
  }
  wait_for 20 centred || fail "the window's frame is not centred on the 1280x800 screen: $FRAME"
  local functions
  functions=$(xprop -id "$window" _MOTIF_WM_HINTS | sed -n 's/.* = \(0x[0-9a-f]*\), \(0x[0-9a-f]*\),.*/\2/p')
  [ -n "$functions" ] || fail "the window asks nothing of the title bar: $(xprop -id "$window" _MOTIF_WM_HINTS)"
  # Motif functions: 0x2 resize, 0x8 minimise, 0x10 maximise, 0x20 close.
  [ $((functions & 0x1a)) = 0 ] && [ $((functions & 0x20)) != 0 ] || fail "title bar functions $functions"
  if [ "$MANAGER" = wm ]; then
    local actions
    actions=$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS)
    echo "$actions" | grep -q _NET_WM_ACTION_CLOSE || fail "no close box: $actions"
    ! echo "$actions" | grep -q -e MAXIMIZE -e RESIZE || fail "the window can be maximised or resized: $actions"
  fi
  running "$CHIMERON_PID" || fail "the program ended"
}

# show_main_window: with no tray to sit in, the program shows its window by itself.
show_main_window() {
  wait_for 60 xdotool search --onlyvisible --name '^Chimeron$' >/dev/null || fail "the main window did not show"
  MAIN_WINDOW=$(xdotool search --onlyvisible --name '^Chimeron$' | head -1)
}

# Enter in the content box adds the alarm.
case_enter_in_the_content_box_adds() {
  start_chimeron
  show_main_window
  # The editor keeps its distance to the bottom-right corner: the text box's middle lies 162
  # pixels left of the right edge and 128 above the bottom.
  eval "$(xdotool getwindowgeometry --shell "$MAIN_WINDOW" | grep -E '^(WIDTH|HEIGHT)=')"
  xdotool mousemove --window "$MAIN_WINDOW" $((WIDTH - 162)) $((HEIGHT - 128)) click 1
  xdotool type --delay 20 "Tea time"
  xdotool key Return
  has_tea() { [ -f "$ALARMS_FILE" ] && "$ALARM_TOOL" dump "$ALARMS_FILE" | grep 'Tea time' >/dev/null; }
  wait_for 30 has_tea || fail "Enter did not add the alarm"
}

# The click that activates the window selects the row it lands on; "Delete" with Shift held then
# removes that row's alarm without asking. Needs a window manager: without one nothing activates
# a window on a click, and Qt learns only late that another program took the focus.
case_activating_click_selects_its_row() {
  mkdir -p "$DATA_DIR"
  "$ALARM_TOOL" plant "$ALARMS_FILE" 60 0 "First alarm"
  "$ALARM_TOOL" plant "$ALARMS_FILE" 120 0 "Second alarm"
  start_chimeron
  show_main_window
  xmessage -geometry +700+500 "another program" &
  E2E_PIDS+=($!)
  wait_for 30 xdotool search --name '^xmessage$' >/dev/null || fail "no other window"
  local other
  other=$(xdotool search --name '^xmessage$' | head -1)
  xdotool windowactivate --sync "$other"
  # The list starts 8 pixels under the menu bar; under its header, rows are 18 pixels high.
  xdotool mousemove --window "$MAIN_WINDOW" 300 72 click 1
  sleep 1
  # "Delete" sits 90 pixels left of the right edge and 217 above the bottom, 83 x 25.
  eval "$(xdotool getwindowgeometry --shell "$MAIN_WINDOW" | grep -E '^(WIDTH|HEIGHT)=')"
  xdotool keydown shift mousemove --window "$MAIN_WINDOW" $((WIDTH - 49)) $((HEIGHT - 205)) click 1 keyup shift
  one_left() { [ "$("$ALARM_TOOL" dump "$ALARMS_FILE" | wc -l)" = 1 ]; }
  wait_for 30 one_left || fail "the clicked row was not deleted: $("$ALARM_TOOL" dump "$ALARMS_FILE")"
  "$ALARM_TOOL" dump "$ALARMS_FILE" | grep 'First alarm' >/dev/null || fail "another row was deleted"
}

"case_$CASE"
echo "e2e $CASE ($MANAGER): passed"
