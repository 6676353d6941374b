#!/usr/bin/env bash
# tray_case.sh <case> <chimeron> <alarm_tool>: the real program with a real tray host (trayer) in its own
# X server; clicks and keys come from xdotool.
CASE=$1
CHIMERON=$2
ALARM_TOOL=$3
source "$(dirname "$0")/lib.sh"
start_display

start_tray() {
  trayer --edge bottom --align right --widthtype pixel --width 120 --height 24 >"$E2E_ROOT/trayer.log" 2>&1 &
  E2E_PIDS+=($!)
  wait_for 30 xdotool search --name "^panel\$" >/dev/null || fail "the tray host did not start: $(cat "$E2E_ROOT/trayer.log")"
}

viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
width_of() { xwininfo -id "$1" | awk '/Width:/ {print $2}'; }
height_of() { xwininfo -id "$1" | awk '/Height:/ {print $2}'; }
# Embedded in the tray host rather than a window of its own.
docked() { ! xwininfo -children -id "$1" | grep -q 'Parent window id: .*(the root window)'; }

# The program's viewable windows whose size matches: main (the main window), balloon, icon.
windows_of_kind() {
  local id w h
  for id in $(xdotool search --classname '^chimeron$' 2>/dev/null); do
    viewable "$id" || continue
    w=$(width_of "$id"); h=$(height_of "$id")
    case $1 in
      main) [ "$w" -ge 500 ] && [ "$h" -ge 300 ] && echo "$id" ;;
      balloon) [ "$w" -ge 100 ] && [ "$h" -lt 300 ] && echo "$id" ;;
      icon) docked "$id" && echo "$id" ;;
    esac
  done
  true
}
# The tray menu: a small window of its own that is neither the balloon (a tool tip) nor a dialog.
menu_open() {
  local id
  for id in $(xdotool search --classname '^chimeron$' 2>/dev/null); do
    viewable "$id" && ! docked "$id" && [ "$(width_of "$id")" -lt 400 ] && [ "$(height_of "$id")" -gt 40 ] &&
      ! xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q 'TOOLTIP\|DIALOG' && return 0
  done
  return 1
}
iconic() { xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Iconic'; }
normal() { xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Normal'; }
main_shown() { [ -n "$(windows_of_kind main)" ]; }
main_hidden() { ! main_shown; }
balloon_shown() { [ -n "$(windows_of_kind balloon)" ]; }
icon_docked() { [ -n "$(windows_of_kind icon)" ]; }

# click_icon <xdotool click arguments...>
click_icon() {
  local id x y
  id=$(windows_of_kind icon | sed -n 1p)
  x=$(xwininfo -id "$id" | awk '/Absolute upper-left X:/ {print $4}')
  y=$(xwininfo -id "$id" | awk '/Absolute upper-left Y:/ {print $4}')
  xdotool mousemove $((x + 8)) $((y + 8)) click "$@"
}
double_click_icon() { click_icon --repeat 2 --delay 80 1; }

set_setting() { sqlite3 -cmd '.timeout 5000' "$REGISTRY" "update reg_values set data = $2 where key like '%\\Options' and name = '$1'"; }

start_in_tray() {
  start_tray
  start_chimeron
  wait_for 30 icon_docked || fail "the tray icon did not appear"
}

stop_chimeron() {
  kill -TERM "$CHIMERON_PID"
  wait_for 30 ended "$CHIMERON_PID" || fail "the program did not end"
}

case_tray_first_start() {
  start_in_tray
  wait_for 30 balloon_shown || fail "the first start showed no balloon"
  main_hidden || fail "the main window showed at start"
  stop_chimeron
  # With the placement stored, a later start shows no balloon.
  start_chimeron
  wait_for 30 icon_docked || fail "the tray icon did not come back"
  sleep 2
  ! balloon_shown || fail "a later start showed the balloon again"
  main_hidden || fail "the main window showed at a later start"
}

case_tray_double_click() {
  start_in_tray
  double_click_icon
  wait_for 30 main_shown || fail "a double click did not show the window"
  double_click_icon
  wait_for 30 main_hidden || fail "a double click did not hide the window"
  double_click_icon
  wait_for 30 main_shown || fail "a third double click did not show the window"
}

case_hot_key() {
  start_in_tray
  xdotool key ctrl+F12
  wait_for 30 main_shown || fail "Ctrl+F12 did not show the window"
  xdotool key ctrl+F12
  wait_for 30 main_hidden || fail "Ctrl+F12 did not hide the window"
  xdotool key Num_Lock
  xdotool key ctrl+F12
  wait_for 30 main_shown || fail "Ctrl+F12 with Num Lock on did not show the window"
  xdotool key Caps_Lock
  xdotool key ctrl+F12
  wait_for 30 main_hidden || fail "Ctrl+F12 with Num Lock and Caps Lock on did not hide the window"
  xdotool key Num_Lock Caps_Lock
  stop_chimeron

  # With Shortcut off the key does nothing: after it, one double click shows the window.
  set_setting Shortcut 0
  start_chimeron
  wait_for 30 icon_docked || fail "the tray icon did not come back"
  xdotool key ctrl+F12
  double_click_icon
  wait_for 30 main_shown || fail "the double click did not show the window"
  sleep 1
  main_shown || fail "Ctrl+F12 acted with Shortcut off"
}

case_lock_key() {
  start_in_tray
  [ "$(setting AlarmsNo)" = 0 ] || fail "the lock was on at the first start"
  double_click_icon
  wait_for 30 main_shown || fail "the window did not show"
  local window
  window=$(windows_of_kind main | sed -n 1p)
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  xdotool key ctrl+b
  wait_for 30 locked || fail "Ctrl+B did not store the lock"
  [ "$(setting PreAlarmsNo)" = 1 ] || fail "Ctrl+B did not switch the reminders off"
  xdotool key Escape
  wait_for 30 main_hidden || fail "Escape did not hide the window"
  stop_chimeron
  start_chimeron
  [ "$(setting AlarmsNo)" = 1 ] || fail "the lock did not survive a restart"
}

case_tray_behind_alarm_window() {
  mkdir -p "$DATA_DIR"
  "$ALARM_TOOL" plant "$ALARMS_FILE" 0 0 "Feed the cat"
  start_in_tray
  wait_for 90 xdotool search --onlyvisible --name '^Alarm$' >/dev/null || fail "no alarm window appeared"
  # Show, then Lock: Options is disabled while an alarm window is open.
  click_icon 3
  wait_for 30 menu_open || fail "the tray menu did not open behind the alarm window"
  xdotool key Down Down Return
  wait_for 30 locked || fail "the tray menu did not lock behind the alarm window"
  double_click_icon
  wait_for 30 main_shown || fail "a double click did not show the window behind the alarm window"
}

# No usable sound device (ALSA asked for a card that is not there): three alarms in a row open
# three windows, each tries the device, and the user is told once, in a balloon, never in a box.
case_no_sound_device() {
  start_in_tray
  stop_chimeron
  # Not a first start, whose own balloon would be counted.
  sqlite3 "$REGISTRY" "insert or ignore into reg_keys select replace(path, '\Options', '\Window') from reg_keys where path like '%\Options'"
  mkdir -p "$DATA_DIR"
  for text in "Feed the cat" "Water the plants" "Call home"; do "$ALARM_TOOL" plant "$ALARMS_FILE" 0 0 "$text"; done
  SDL_AUDIODRIVER=alsa AUDIODEV=hw:99 start_chimeron
  local window balloons="" shown=0 id
  tooltips() {
    for id in $(xdotool search --onlyvisible --classname '^chimeron$' 2>/dev/null); do
      xprop -id "$id" _NET_WM_WINDOW_TYPE | grep -q TOOLTIP && echo "$id"
    done
    true
  }
  told() { [ -n "$(tooltips)" ]; }
  for _ in 1 2 3; do
    wait_for 90 xdotool search --onlyvisible --name '^Alarm$' >/dev/null || fail "alarm window $((shown + 1)) did not appear"
    window=$(xdotool search --onlyvisible --name '^Alarm$' | head -1)
    shown=$((shown + 1))
    [ $shown != 1 ] || wait_for 30 told || fail "the missing device was not told"
    balloons=$(printf '%s\n' $balloons $(tooltips) | sort -u)
    ! xdotool search --onlyvisible --name '^Chimeron$' >/dev/null || fail "a box was shown over alarm window $shown"
    click_ok_in "$window"
    gone() { ! xdotool search --onlyvisible --name '^Alarm$' | grep -qx "$window"; }
    wait_for 30 gone || fail "alarm window $shown did not close"
  done
  balloons=$(printf '%s\n' $balloons $(tooltips) | sort -u)
  [ "$(echo "$balloons" | grep -c .)" = 1 ] || fail "told $(echo "$balloons" | grep -c .) times"
  [ "$(grep -c 'no sound device can be opened' "$E2E_ROOT/chimeron.log")" = 3 ] ||
    fail "standard error does not tell each failure: $(cat "$E2E_ROOT/chimeron.log")"
  running "$CHIMERON_PID" || fail "the program ended"
}

# No tray at all: the window shows at start, and putting it away minimises it (under openbox).
case_no_tray() {
  openbox >/dev/null 2>&1 &
  E2E_PIDS+=($!)
  start_chimeron
  wait_for 60 main_shown || fail "without a tray the window did not show"
  local window
  window=$(windows_of_kind main | sed -n 1p)
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  xdotool key Escape
  wait_for 30 iconic "$window" || fail "Escape did not minimise the window"
  xdotool key ctrl+F12
  wait_for 30 normal "$window" || fail "Ctrl+F12 did not bring the window back"
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  xdotool key ctrl+F12
  wait_for 30 iconic "$window" || fail "Ctrl+F12 did not minimise the window"
  running "$CHIMERON_PID" || fail "the program ended"
}

# --show puts the window up when it is hidden and away when it is shown; a copy started by it
# shows its window at once.
case_show_option_toggles() {
  start_tray
  start_chimeron --show
  wait_for 30 main_shown || fail "a copy started with --show did not show its window"
  "$CHIMERON" --show || fail "--show did not exit 0"
  wait_for 30 main_hidden || fail "--show did not hide the shown window"
  "$CHIMERON" --show || fail "--show did not exit 0"
  wait_for 30 main_shown || fail "--show did not show the hidden window"
  running "$CHIMERON_PID" || fail "the running copy ended"
  stop_chimeron
}

# The desktop launcher's command, run while a copy sits in the tray, brings up that copy's window
# and ends at once; a plain second start stays silent.
case_launcher_shows_window() {
  local desktop exec_line
  desktop=$(dirname "$0")/../../resources/desktop/com.tenbrook.Chimeron.desktop
  exec_line=$(sed -n 's/^Exec=//p' "$desktop")
  [ "${exec_line%% *}" = chimeron ] || fail "the launcher does not start chimeron: $exec_line"
  local launch=("$CHIMERON")
  read -r -a launch_arguments <<<"${exec_line#chimeron}"
  launch+=("${launch_arguments[@]}")
  start_in_tray
  main_hidden || fail "the main window showed at start"
  "$CHIMERON" || fail "a plain second start did not exit 0"
  sleep 1
  main_hidden || fail "a plain second start showed the window"
  "${launch[@]}" || fail "the launcher's command did not exit 0"
  wait_for 30 main_shown || fail "the launcher's command did not show the window"
  # Once shown, launching again keeps it up rather than putting it away.
  "${launch[@]}" || fail "the second launch did not exit 0"
  sleep 1
  main_shown || fail "a second launch hid the window"
  running "$CHIMERON_PID" || fail "the running copy ended"
  stop_chimeron
}

# What the idle program has mapped at a usual start: none of the sound libraries, which wait in
# the audio module until a sound is wanted, nor Qt Network or libxcb-xinput. Nor has it started
# drawing threads, which Qt does for pictures of 128 px and more (they would stay for 30 s and
# leave their memory). The first start is not a usual one: Qt draws its welcome balloon with
# those threads, whenever the balloon comes.
case_idle_maps_no_sound_libraries() {
  mkdir -p "$DATA_DIR"
  "$ALARM_TOOL" plant "$ALARMS_FILE" 600 0 "Much later"
  start_in_tray
  wait_for 30 balloon_shown || fail "the first start showed no balloon"
  stop_chimeron
  start_chimeron
  wait_for 30 icon_docked || fail "the tray icon did not come back"
  sleep 2
  local maps
  maps=$(cat "/proc/$CHIMERON_PID/maps")
  for library in chimeron-audio.so libSDL2 libSDL2_mixer libFLAC libfluidsynth libQt6Network libxcb-xinput \
    chimeron-settings.so libsqlite3; do
    ! grep -q "$library" <<<"$maps" || fail "the idle program has mapped $library"
  done
  ! grep -qx "Thread (pooled)" /proc/"$CHIMERON_PID"/task/*/comm || fail "the idle program has started drawing threads"
  stop_chimeron
}

# The program's message boxes, whatever their title (the main window is titled Chimeron as well).
message_boxes() {
  local id
  for id in $(xdotool search --onlyvisible --classname '^chimeron$' 2>/dev/null); do
    xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q DIALOG && echo "$id"
  done
  true
}
told() { [ -n "$(message_boxes)" ]; }
stored() { sqlite3 -cmd '.timeout 5000' "$REGISTRY" "select data from reg_values where key like '%\\$1' and name = '$2'" 2>/dev/null; }
# every_setting_stored <left> <top> <lock>: the file holds every option, the lock as given and the
# window where it was put.
every_setting_stored() {
  [ "$(sqlite3 -cmd '.timeout 5000' "$REGISTRY" "select count(*) from reg_values where key like '%\\Options'" 2>/dev/null)" = 45 ] &&
    [ "$(stored Window Left)" = "$1" ] && [ "$(stored Window Top)" = "$2" ] && [ "$(stored Options AlarmsNo)" = "$3" ]
}
# place_window <left> <top>: the window shown, moved and put away, which stores its placement.
place_window() {
  "$CHIMERON" --show || fail "--show did not exit 0"
  wait_for 30 main_shown || fail "the window did not show"
  xdotool windowmove --sync "$(windows_of_kind main | sed -n 1p)" "$1" "$2"
  "$CHIMERON" --show || fail "--show did not exit 0"
  wait_for 30 main_hidden || fail "the window did not go away"
}
# lock_from_tray <l|u>: Lock or Unlock chosen in the tray icon's menu, which stores the settings
# and nothing else.
lock_from_tray() {
  click_icon 3
  wait_for 30 menu_open || fail "the tray menu did not open"
  xdotool key "$1"
}
# close_the_message: the one box there is answered, and no other follows.
close_the_message() {
  [ "$(message_boxes | wc -l)" = 1 ] || fail "$(message_boxes | wc -l) message boxes"
  press_return_in "$(message_boxes)"
  wait_for 30 eval '! told' || fail "the message box did not close"
  sleep 3  # a box that comes later would come within this
  ! told || fail "a second message box"
}

# Another program holds the settings store (sqlite3 in a transaction) while the user locks the
# program and moves its window: the program goes on answering, tells once, and writes both once
# the store is free.
case_settings_store_held() {
  start_in_tray
  touch "$E2E_ROOT/hold"
  # The holder waits for a write of the program's own that is under way, and lets go by itself
  # after a minute, so that a failed case does not wait for it.
  (echo "BEGIN EXCLUSIVE; UPDATE reg_values SET data = data WHERE name = 'Sound';"
   for _ in $(seq 600); do [ -e "$E2E_ROOT/hold" ] || break; sleep 0.1; done
   echo "COMMIT;") | sqlite3 -cmd '.timeout 5000' "$REGISTRY" &
  E2E_PIDS+=($!)
  wait_for 10 sh -c "! sqlite3 '$REGISTRY' 'begin immediate; rollback' 2>/dev/null" || fail "the store was not held"
  lock_from_tray l
  wait_for 30 told || fail "the failed write was not told"
  [ "$(xdotool getwindowname "$(message_boxes)")" = Chimeron ] || fail "the message is not the error box"
  # A command from a terminal waits 5 s for its answer at most.
  "$CHIMERON" --list >/dev/null || fail "a command was refused while the store was held"
  place_window 200 150
  rm "$E2E_ROOT/hold"
  wait_for 30 every_setting_stored 200 150 1 || fail "the changes did not reach the store once it was free"
  close_the_message
  running "$CHIMERON_PID" || fail "the program ended"
}

# The settings store is removed while the program runs, twice: each time the next change, of the
# lock alone, makes a new one with every setting in it, and the user is told the first time.
case_settings_store_removed() {
  start_in_tray
  place_window 200 150
  rm "$REGISTRY"
  lock_from_tray l
  wait_for 30 told || fail "the removed store was not told"
  every_setting_stored 200 150 1 || fail "the new store does not hold every setting"
  [ "$(xdotool getwindowname "$(message_boxes)")" = Information ] || fail "the message is not a notice"
  close_the_message
  rm -r "$(dirname "$REGISTRY")"
  lock_from_tray u
  wait_for 30 every_setting_stored 200 150 0 || fail "the store made again does not hold every setting"
  sleep 3  # a box that comes later would come within this
  ! told || fail "the store removed again was told again"
  running "$CHIMERON_PID" || fail "the program ended"
}

# The settings store is overwritten while the program runs: the next change, of the lock alone,
# moves it aside and makes a new one with every setting in it, and the user is told once.
case_settings_store_overwritten() {
  start_in_tray
  place_window 200 150
  head -c 8192 /dev/urandom >"$E2E_ROOT/garbage"
  cp "$E2E_ROOT/garbage" "$REGISTRY"
  lock_from_tray l
  wait_for 30 told || fail "the damaged store was not told"
  every_setting_stored 200 150 1 || fail "the new store does not hold every setting"
  cmp -s "$E2E_ROOT/garbage" "$REGISTRY.broken" || fail "the damaged store was not moved aside as it was"
  [ "$(xdotool getwindowname "$(message_boxes)")" = Information ] || fail "the message is not a notice"
  close_the_message
  running "$CHIMERON_PID" || fail "the program ended"
}

"case_$CASE"
echo "e2e $CASE: passed"
