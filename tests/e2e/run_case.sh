#!/usr/bin/env bash
# run_case.sh <case> <chimeron> <alarm_tool> <fake_session_service>
CASE=$1
CHIMERON=$2
ALARM_TOOL=$3
FAKE_SERVICE=$4
source "$(dirname "$0")/lib.sh"
start_display

case_second_start() {
  start_chimeron
  local started=$SECONDS
  "$CHIMERON"
  [ $? -eq 0 ] || fail "a second start did not exit 0"
  [ $((SECONDS - started)) -lt 20 ] || fail "a second start did not end at once"
  running "$CHIMERON_PID" || fail "the first copy ended"
}

case_quit_from_second_start() {
  start_chimeron
  "$CHIMERON" /Quit || fail "the quitting start did not exit 0"
  wait_for 30 ended "$CHIMERON_PID" || fail "the first copy is still running"
  wait "$CHIMERON_PID" || fail "the first copy did not exit cleanly"
  # With no copy running, QUIT starts the program normally, in the tray; a second QUIT ends it.
  start_chimeron quit
  running "$CHIMERON_PID" || fail "a QUIT with no copy running did not start the program"
  "$CHIMERON" QUIT || fail "the second QUIT did not exit 0"
  wait_for 30 ended "$CHIMERON_PID" || fail "the copy started by a QUIT is still running"
  wait "$CHIMERON_PID" || fail "the copy started by a QUIT did not exit cleanly"
}

case_idle_without_network_library() {
  start_chimeron
  grep -q 'libQt6Core' "/proc/$CHIMERON_PID/maps" || fail "the maps of the program cannot be read"
  ! grep -q 'libQt6Network' "/proc/$CHIMERON_PID/maps" || fail "the idle program has Qt Network loaded"
}

case_damaged_alarms_file() {
  mkdir -p "$DATA_DIR"
  head -c 304 /dev/zero >"$ALARMS_FILE"
  start_chimeron
  wait_for 30 test -f "$ALARMS_FILE.old" || fail "the damaged file was not moved aside"
  [ ! -e "$ALARMS_FILE" ] || fail "the damaged file is still in place"
  [ "$(stat -c %s "$ALARMS_FILE.old")" = 304 ] || fail "the moved file changed"
  running "$CHIMERON_PID" || fail "the program ended"
}

case_first_start() {
  start_chimeron
  local names
  names=$(sqlite3 "$REGISTRY" "select name from reg_values where key = 'Software\\Tenbrook\\Chimeron 2.0.0\\Options' order by rowid" | tr '\n' ' ')
  [ "${names%% *}" = AlarmsFile ] || fail "the first value is not AlarmsFile: $names"
  [[ "$names" == *" WindowStyle " ]] || fail "the last value is not WindowStyle: $names"
  [ "$(sqlite3 "$REGISTRY" "select data from reg_values where name = 'FiltrValue'")" = 24 ] || fail "FiltrValue is not 24"
}

case_quick_help_at_first_start() {
  # A stand-in for the desktop's opener records what the program hands it.
  mkdir -p "$E2E_ROOT/bin"
  printf '#!/bin/sh\nprintf "%%s\\n" "$@" >>"%s"\n' "$E2E_ROOT/opened" >"$E2E_ROOT/bin/xdg-open"
  chmod +x "$E2E_ROOT/bin/xdg-open"
  export PATH=$E2E_ROOT/bin:$PATH
  start_chimeron
  wait_for 30 test -s "$E2E_ROOT/opened" || fail "nothing was opened at the first start"
  grep -q -E 'Quick( |%20)Help/index\.html$' "$E2E_ROOT/opened" || fail "the guide was not opened: $(cat "$E2E_ROOT/opened")"
}

case_quick_help_without_an_opener() {
  # xdg-open as on a bare window manager: no program for the page, exit status 3.
  mkdir -p "$E2E_ROOT/bin"
  printf '#!/bin/sh\necho "xdg-open: no method available for opening $1" >&2\nexit 3\n' >"$E2E_ROOT/bin/xdg-open"
  chmod +x "$E2E_ROOT/bin/xdg-open"
  export PATH=$E2E_ROOT/bin:$PATH
  start_chimeron
  wait_for 60 xdotool search --onlyvisible --name '^Information$' >/dev/null || fail "the user was not told"
  press_return_in "$(xdotool search --onlyvisible --name '^Information$' | head -1)"
  wait_for 30 eval '! xdotool search --onlyvisible --name "^Information$" >/dev/null' || fail "the message did not close"
  running "$CHIMERON_PID" || fail "the program ended"
}

case_termination_signal() {
  start_chimeron
  kill -TERM "$CHIMERON_PID"
  wait_for 30 ended "$CHIMERON_PID" || fail "SIGTERM did not end the program"
  wait "$CHIMERON_PID" || fail "the program did not exit cleanly after SIGTERM"
  [ "$(sqlite3 "$REGISTRY" "select count(*) from reg_values where key like '%\\Window'")" = 5 ] ||
    fail "the window placement was not saved on the way out"
}

case_broken_settings_store() {
  mkdir -p "$(dirname "$REGISTRY")"
  head -c 8192 /dev/urandom >"$REGISTRY"
  "$CHIMERON" >"$E2E_ROOT/chimeron.log" 2>&1 &
  CHIMERON_PID=$!
  E2E_PIDS+=("$CHIMERON_PID")
  wait_for 30 test -f "$REGISTRY.broken" || fail "the broken store was not moved aside"
  # The user is told once, in a message box, before anything else.
  wait_for 60 xdotool search --onlyvisible --name '^Chimeron$' >/dev/null || fail "no message about the store"
  press_return_in "$(xdotool search --onlyvisible --name '^Chimeron$' | head -1)"
  wait_for 30 options_saved || fail "the program did not go on with defaults"
  running "$CHIMERON_PID" || fail "the program ended"
}

case_alarm_window() {
  mkdir -p "$DATA_DIR"
  "$ALARM_TOOL" plant "$ALARMS_FILE" 0 0 "Take the cake out"
  start_chimeron
  wait_for 90 xdotool search --onlyvisible --name '^Alarm$' >/dev/null || fail "no alarm window appeared"
  local window
  window=$(xdotool search --onlyvisible --name '^Alarm$' | head -1)
  # The alarm's sound (the default file) came through the audio module.
  grep -q chimeron-audio.so "/proc/$CHIMERON_PID/maps" || fail "the alarm's sound did not load the audio module"
  # Tick "Delete", then OK (positions inside the 369 x 299 window).
  xdotool mousemove --window "$window" 110 241 click 1
  click_ok_in "$window"
  wait_for 30 test ! -e "$ALARMS_FILE" || fail "the deleted alarm is still in the file: $("$ALARM_TOOL" dump "$ALARMS_FILE")"
  grep -q -- '-  .*Take the cake out' "$DATA_DIR/Chimeron.log" || fail "the deletion was not logged"
  running "$CHIMERON_PID" || fail "the program ended"
}

case_quit_during_start_up() {
  local round
  for round in 1 2 3; do
    "$CHIMERON" >"$E2E_ROOT/chimeron.log" 2>&1 &
    CHIMERON_PID=$!
    E2E_PIDS+=("$CHIMERON_PID")
    # The copy has taken its lock but need not be listening yet.
    wait_for 30 test -e "$LOCK_FILE" || fail "the program did not start (round $round)"
    timeout 30 "$CHIMERON" QUIT || fail "the quitting start did not end with 0 (round $round)"
    wait_for 30 ended "$CHIMERON_PID" || fail "the starting copy did not quit (round $round)"
    wait "$CHIMERON_PID" || fail "the quit copy did not end with 0 (round $round)"
  done
}

case_quit_during_message_box() {
  mkdir -p "$(dirname "$REGISTRY")"
  head -c 8192 /dev/urandom >"$REGISTRY"
  "$CHIMERON" >"$E2E_ROOT/chimeron.log" 2>&1 &
  CHIMERON_PID=$!
  E2E_PIDS+=("$CHIMERON_PID")
  wait_for 60 xdotool search --onlyvisible --name '^Chimeron$' >/dev/null || fail "no message about the store"
  timeout 30 "$CHIMERON" QUIT || fail "the quitting start did not end with 0"
  wait_for 30 ended "$CHIMERON_PID" || fail "the quit was lost while the message box was open"
  wait "$CHIMERON_PID" || fail "the quit copy did not end with 0"
}

case_quit_with_window_open() {
  start_window_manager
  start_chimeron
  # Without a system tray the main window shows after a few seconds.
  wait_for 60 xdotool search --onlyvisible --name '^Chimeron$' >/dev/null || fail "the main window did not show"
  "$CHIMERON" QUIT || fail "the quitting start did not end with 0"
  wait_for 30 ended "$CHIMERON_PID" || fail "the copy with its window open did not quit"
  wait "$CHIMERON_PID" || fail "the quit copy did not end with 0"
  [ "$(sqlite3 "$REGISTRY" "select count(*) from reg_values where key like '%\\Window'")" = 0 ] ||
    fail "the quit saved the window placement"
}

case_full_disk_during_tick() {
  mkdir -p "$DATA_DIR"
  "$ALARM_TOOL" plant "$ALARMS_FILE" 0 D "Water the plants"
  "$ALARM_TOOL" plant "$ALARMS_FILE" 600 0 "Later" 250
  start_tray
  # The settings store fits under the limit; the alarms file of 251 records does not.
  (ulimit -f 64 && exec "$CHIMERON" >"$E2E_ROOT/chimeron.log" 2>&1) &
  CHIMERON_PID=$!
  E2E_PIDS+=("$CHIMERON_PID")
  wait_for 90 xdotool search --onlyvisible --name '^Alarm$' >/dev/null || fail "no alarm window appeared"
  click_ok_in "$(xdotool search --onlyvisible --name '^Alarm$' | head -1)"
  wait_for 30 xdotool search --onlyvisible --name '^Chimeron$' >/dev/null || fail "the failed save was not reported"
  sleep 3  # ticks go on while the box is open
  [ "$(xdotool search --onlyvisible --name '^Chimeron$' | wc -l)" = 1 ] || fail "more than one error box"
  press_return_in "$(xdotool search --onlyvisible --name '^Chimeron$' | head -1)"
  wait_for 30 sh -c "! xdotool search --onlyvisible --name '^Chimeron$' >/dev/null" || fail "the box stayed"
  sleep 3
  xdotool search --onlyvisible --name '^(Alarm|Chimeron)$' >/dev/null && fail "another window opened"
  [ "$(grep -c -- '-  .*Water the plants' "$DATA_DIR/Chimeron.log")" = 1 ] || fail "the alarm was not moved once"
  [ "$(grep -c -- '+  .*Water the plants' "$DATA_DIR/Chimeron.log")" = 1 ] || fail "the alarm was not moved once"
  running "$CHIMERON_PID" || fail "the program ended"
}

case_hung_media_player() {
  local name
  for name in stuck frozen; do
    "$FAKE_SERVICE" hung "$name" >"$E2E_ROOT/$name.out" 2>&1 &
    E2E_PIDS+=($!)
    wait_for 30 grep -q ready "$E2E_ROOT/$name.out" || fail "the fake player $name did not start"
  done
  mkdir -p "$DATA_DIR"
  "$ALARM_TOOL" plant "$ALARMS_FILE" 0 0 "Stretch your legs"
  start_tray
  start_chimeron
  # Due at once: the window comes with the first tick. Asking two players that never answer
  # through proxy objects took 50 s; only such a hang comes near this bound.
  wait_for 20 xdotool search --onlyvisible --name '^Alarm$' >/dev/null || fail "the alarm window was held up"
  click_ok_in "$(xdotool search --onlyvisible --name '^Alarm$' | head -1)"
  wait_for 20 sh -c "! xdotool search --onlyvisible --name '^Alarm$' >/dev/null" || fail "the window did not close"
  running "$CHIMERON_PID" || fail "the program ended"
}

case_busy_settings_store() {
  start_chimeron
  "$CHIMERON" QUIT
  wait_for 30 ended "$CHIMERON_PID" || fail "the first copy did not quit"
  # The creation step saves every setting again, which shows when it has run.
  sqlite3 "$REGISTRY" "update reg_values set data = 5 where name = 'FiltrValue'; delete from reg_values where name = 'WindowStyle'"
  start_tray
  # Another process holds the store for three seconds while the program starts.
  (echo "BEGIN EXCLUSIVE; UPDATE reg_values SET data = data WHERE name = 'Sound';"; sleep 3; echo "COMMIT;") |
    sqlite3 "$REGISTRY" &
  E2E_PIDS+=($!)
  wait_for 10 sh -c "! sqlite3 '$REGISTRY' 'begin immediate; rollback' 2>/dev/null" || fail "the store was not held"
  start_chimeron
  [ ! -e "$REGISTRY.broken" ] || fail "the busy store was set aside"
  [ "$(sqlite3 "$REGISTRY" "select data from reg_values where name = 'FiltrValue'")" = 5 ] ||
    fail "the user's settings were lost"
  xdotool search --onlyvisible --name '^Chimeron$' >/dev/null && fail "a message box about the store"
  running "$CHIMERON_PID" || fail "the program ended"
}

# A language file of our own beside the program: the alarm window takes its title from it.
case_language_file_beside_program() {
  local program=$E2E_ROOT/program
  mkdir -p "$program/Languages"
  cp "$CHIMERON" "$program/chimeron"
  printf '[Chimeron]\nApplicationVer=2.0.0\nLanguage=Testish\n[OptionsForm]\nCBGraphic1=Testish alarm\n' \
    >"$program/Languages/Testish.lng"
  CHIMERON=$program/chimeron
  mkdir -p "$DATA_DIR"
  "$ALARM_TOOL" plant "$ALARMS_FILE" 0 0 "Speak Testish"
  start_chimeron
  wait_for 90 xdotool search --onlyvisible --name '^Testish alarm$' >/dev/null || fail "no alarm window titled from the language file"
}

"case_$CASE"
echo "e2e $CASE: passed"
