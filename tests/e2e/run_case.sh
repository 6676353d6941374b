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
  wait_for_alarm_window
  local window=$ALARM_WINDOW
  # The alarm's sound (the default file) came through the audio module.
  grep -q chimeron-audio.so "/proc/$CHIMERON_PID/maps" || fail "the alarm's sound did not load the audio module"
  # Tick "Delete", then OK (positions inside the 369 x 299 window).
  xdotool mousemove --window "$window" 110 241 click 1
  click_ok_in "$window"
  wait_for 30 test ! -e "$ALARMS_FILE" || fail "the deleted alarm is still in the file: $("$ALARM_TOOL" dump "$ALARMS_FILE")"
  grep -q -- '-  .*Take the cake out' "$DATA_DIR/Chimeron.log" || fail "the deletion was not logged"
  running "$CHIMERON_PID" || fail "the program ended"
}

# An alarm window open: an alarm added from the terminal is taken and saved at once, and, due as
# well, it rings once the open window has been answered.
case_add_while_alarm_window_open() {
  mkdir -p "$DATA_DIR"
  "$ALARM_TOOL" plant "$ALARMS_FILE" 0 0 "Take the cake out"
  start_chimeron
  wait_for_alarm_window
  local first=$ALARM_WINDOW
  timeout 30 "$CHIMERON" --add "$(date +'%Y-%m-%d %H:%M')" "Turn the oven off" >"$E2E_ROOT/add.out" 2>&1 ||
    fail "--add was refused while an alarm window was open: $(cat "$E2E_ROOT/add.out")"
  "$ALARM_TOOL" dump "$ALARMS_FILE" | grep -q "Turn the oven off" || fail "the added alarm is not in the file"
  xdotool search --onlyvisible --name '^Alarm$' | grep -qx "$first" || fail "the open window went away"
  click_ok_in "$first"
  wait_for 30 sh -c "xdotool search --onlyvisible --name '^Alarm$' | grep -vqx '$first'" ||
    fail "the added alarm did not ring after the open one"
  running "$CHIMERON_PID" || fail "the program ended"
}

# QUIT while an alarm window rings: the copy ends by itself, and the player the alarm paused
# plays again.
case_quit_while_alarm_rings() {
  "$FAKE_SERVICE" player music Playing >"$E2E_ROOT/player.out" 2>&1 &
  E2E_PIDS+=($!)
  wait_for 30 grep -q ready "$E2E_ROOT/player.out" || fail "the fake player did not start"
  player_status() {
    gdbus call --session --dest org.mpris.MediaPlayer2.music --object-path /org/mpris/MediaPlayer2 \
      --method org.freedesktop.DBus.Properties.Get org.mpris.MediaPlayer2.Player PlaybackStatus
  }
  mkdir -p "$DATA_DIR"
  "$ALARM_TOOL" plant "$ALARMS_FILE" 0 D "Boil the eggs"
  start_chimeron
  wait_for_alarm_window
  wait_for 30 sh -c "$(declare -f player_status); player_status | grep -q Paused" ||
    fail "the alarm did not pause the player: $(player_status)"
  local asked=$SECONDS
  timeout 30 "$CHIMERON" QUIT || fail "the quitting start did not end with 0"
  wait_for 30 ended "$CHIMERON_PID" || fail "the copy with an alarm window open did not quit"
  wait "$CHIMERON_PID" || fail "the quit copy did not end with 0"
  echo "ended within $((SECONDS - asked)) s of the QUIT"
  player_status | grep -q Playing || fail "the player was not resumed: $(player_status)"
  # Not answered, the daily alarm has not moved on: the next start rings it again.
  "$ALARM_TOOL" dump "$ALARMS_FILE" | grep -q "$(date +%Y-%m-%d)" || fail "the unanswered alarm moved on"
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

# quit_within <ms> <what>: a quitting start ends the running copy, which must not wait for what
# it was busy with.
quit_within() {
  local asked took_ms
  asked=$(date +%s%N)
  timeout 30 "$CHIMERON" QUIT || fail "the quitting start did not end with 0"
  wait_for 30 ended "$CHIMERON_PID" || fail "the program did not quit while busy with $2"
  took_ms=$((($(date +%s%N) - asked) / 1000000))
  echo "QUIT took $took_ms ms"
  [ "$took_ms" -lt "$1" ] || fail "the QUIT waited $took_ms ms for $2"
}

# Thousands of paused daily alarms a year behind: each tick moves every one of them a day on,
# logs the moves and saves the list. A QUIT in the middle ends the program between two ticks.
case_quit_during_catch_up() {
  mkdir -p "$DATA_DIR"
  "$ALARM_TOOL" plant "$ALARMS_FILE" $((-365 * 1440)) D "Catch me up" paused=5000
  start_tray
  start_chimeron
  wait_for 60 test -s "$DATA_DIR/Chimeron.log" || fail "the catch-up did not start"
  sleep 3
  # Generous: the whole catch-up once held a QUIT for nearly a minute.
  quit_within 10000 "the catch-up"
  local dump
  dump=$("$ALARM_TOOL" dump "$ALARMS_FILE") || fail "the alarms file is not valid"
  [ "$(grep -c 'Catch me up$' <<<"$dump")" = 5000 ] || fail "the file does not hold the 5000 alarms"
  [ "$(cut -d' ' -f1 <<<"$dump" | sort -u | wc -l)" = 1 ] || fail "the alarms were saved half-way through a tick"
  [ "$(cut -d' ' -f1 <<<"$dump" | sort -u)" \< "$(date +%F)" ] || fail "the catch-up had ended before the QUIT"
}

# The data folder is full while a tick moves an alarm on: the user is told once; once there is
# room again, the move and its log lines reach the files at the QUIT.
case_full_data_folder_then_space() {
  mkdir -p "$DATA_DIR"
  [ "$(id -u)" = 0 ] || skip "a small data folder of its own (tmpfs) needs root"
  mount -t tmpfs -o size=256k,mode=0700 tmpfs "$DATA_DIR" 2>/dev/null || skip "tmpfs cannot be mounted here"
  E2E_MOUNTS+=("$DATA_DIR")
  "$ALARM_TOOL" plant "$ALARMS_FILE" 0 D "Water the plants"
  "$ALARM_TOOL" plant "$ALARMS_FILE" 600 0 "Later" 250
  dd if=/dev/zero of="$DATA_DIR/filler" bs=4k 2>/dev/null || true  # until the folder is full
  start_tray
  start_chimeron
  wait_for 90 xdotool search --onlyvisible --name '^Alarm$' >/dev/null || fail "no alarm window appeared"
  click_ok_in "$(xdotool search --onlyvisible --name '^Alarm$' | head -1)"
  wait_for 30 xdotool search --onlyvisible --name '^Chimeron$' >/dev/null || fail "the failed save was not reported"
  press_return_in "$(xdotool search --onlyvisible --name '^Chimeron$' | head -1)"
  "$ALARM_TOOL" dump "$ALARMS_FILE" | grep "^$(date +%F) .*Water the plants$" >/dev/null || fail "the full folder's file changed"
  rm "$DATA_DIR/filler"
  timeout 30 "$CHIMERON" QUIT || fail "the quitting start did not end with 0"
  wait_for 30 ended "$CHIMERON_PID" || fail "the program did not quit"
  "$ALARM_TOOL" dump "$ALARMS_FILE" | grep "^$(date -d tomorrow +%F) .*Water the plants$" >/dev/null ||
    fail "the moved alarm was not saved: $("$ALARM_TOOL" dump "$ALARMS_FILE" | grep Water)"
  [ "$("$ALARM_TOOL" dump "$ALARMS_FILE" | wc -l)" = 251 ] || fail "alarms were lost"
  [ "$(grep -c -- '-  .*Water the plants' "$DATA_DIR/Chimeron.log")" = 1 ] || fail "the removed line was lost"
  [ "$(grep -c -- '+  .*Water the plants' "$DATA_DIR/Chimeron.log")" = 1 ] || fail "the added line was lost"
}

# Another user got to the lock file and the socket first and answers every request with a forged
# success. Nothing is sent to it, and the program starts and works for its own user all the same.
case_foreign_lock_and_socket() {
  [ "$(id -u)" = 0 ] || skip "acting as another user needs root"
  local nobody
  nobody=$(id -u nobody) || skip "there is no user nobody"
  chmod 711 "$E2E_ROOT"
  local squat=$E2E_ROOT/squat
  mkdir "$squat"
  chown nobody "$squat"
  # squat <name>: another user's process listens behind the socket's name, and the lock file
  # names that process.
  squat() {
    setpriv --reuid="$nobody" --regid="$(id -g nobody)" --clear-groups /usr/bin/python3 -c '
import socket, sys
server = socket.socket(socket.AF_UNIX)
server.bind(sys.argv[1])
server.listen(8)
while True:
    client, _ = server.accept()
    with open(sys.argv[2], "ab") as heard:
        heard.write(client.recv(65536))
    client.sendall(b"{\"status\":0,\"out\":\"forged\\n\",\"err\":\"\"}")
    client.close()
' "$squat/$1" "$squat/heard" &
    local squatter=$!
    E2E_PIDS+=("$squatter")
    wait_for 30 test -S "$squat/$1" || fail "the squatter did not listen"
    # Renamed, a socket still reaches its server.
    mv "$squat/$1" "$SOCKET"
    printf '%s\nchimeron\n%s\n' "$squatter" "$(hostname)" >"$LOCK_FILE"
    chown nobody "$LOCK_FILE"
  }
  own_socket() { [ "$(stat -c %u "$SOCKET" 2>/dev/null)" = "$(id -u)" ]; }

  # A socket file of the user's own behind which another user's process listens. The QUIT is
  # not sent there; finding no copy of the user's own to end, it starts one, as a plain start does.
  squat first
  "$CHIMERON" QUIT >"$E2E_ROOT/quit_start.log" 2>&1 &
  local started=$!
  E2E_PIDS+=("$started")
  wait_for 30 options_saved || fail "the QUIT did not start the program"
  wait_for 30 own_socket || fail "the started program does not listen"
  [ ! -s "$squat/heard" ] || fail "the QUIT was sent to another user's process"
  timeout 30 "$CHIMERON" QUIT || fail "the second QUIT did not end at once"
  wait_for 30 ended "$started" || fail "the second QUIT did not end the program"

  # Lock file and socket both belong to another user.
  squat second
  chown nobody "$SOCKET"
  start_chimeron
  wait_for 30 own_socket || fail "the program does not listen on a socket of its own"
  grep -q "lock file .* belongs to another user" "$E2E_ROOT/chimeron.log" || fail "the lock file was not refused aloud"
  grep -q "socket .* belongs to another user" "$E2E_ROOT/chimeron.log" || fail "the socket was not refused aloud"
  [ "$(stat -c %u "$LOCK_FILE")" = "$(id -u)" ] || fail "the lock file is not the user's own"
  [ "$(stat -c %u "$SOCKET")" = "$(id -u)" ] || fail "the socket is not the user's own"
  timeout 30 "$CHIMERON" --add "$(date -d tomorrow +%F) 09:00" "Real alarm" || fail "--add failed"
  local listed
  listed=$(timeout 30 "$CHIMERON" --list) || fail "--list failed"
  grep -q "Real alarm" <<<"$listed" || fail "the list is not the program's: $listed"
  ! grep -q forged <<<"$listed" || fail "a forged answer was taken"
  "$ALARM_TOOL" dump "$ALARMS_FILE" | grep "Real alarm" >/dev/null || fail "the added alarm was not written"
  [ ! -s "$squat/heard" ] || fail "a request reached another user's process: $(cat "$squat/heard")"

  # A process of another user that can reach the socket all the same (it may pass the folder's
  # and the socket's permissions) gets no answer, and its QUIT is not obeyed.
  local status=0
  setpriv --reuid="$nobody" --regid="$(id -g nobody)" --clear-groups --securebits +no_setuid_fixup \
    --inh-caps +dac_override --ambient-caps +dac_override /usr/bin/python3 -c '
import socket, sys
for request in (b"CHIMERON/1 LIST\n", b"CHIMERON/1 QUIT\n"):
    client = socket.socket(socket.AF_UNIX)
    try:
        client.connect(sys.argv[1])
    except OSError:
        sys.exit(3)
    client.settimeout(10)
    # The program may have closed the connection already: a refusal, as an empty answer is.
    try:
        client.sendall(request)
        sys.stdout.buffer.write(client.recv(65536))
    except OSError:
        pass
' "$SOCKET" >"$E2E_ROOT/other_user_got" || status=$?
  if [ "$status" = 3 ]; then
    echo "note: no process of another user could reach the socket here; its peer check went untried"
  else
    [ "$status" = 0 ] || fail "the other user's client failed ($status)"
    [ ! -s "$E2E_ROOT/other_user_got" ] || fail "another user's process got an answer: $(cat "$E2E_ROOT/other_user_got")"
    sleep 1
  fi
  running "$CHIMERON_PID" || fail "the program ended"
}

# A QUIT that comes while the program waits (up to 10 s) for a settings store another process
# holds ends it at once, not after the wait.
case_quit_while_settings_store_held() {
  mkdir -p "$(dirname "$REGISTRY")"
  sqlite3 "$REGISTRY" "CREATE TABLE IF NOT EXISTS reg_keys (path TEXT PRIMARY KEY COLLATE NOCASE)"
  (echo "BEGIN EXCLUSIVE; INSERT INTO reg_keys VALUES ('held');"; sleep 20; echo "COMMIT;") | sqlite3 "$REGISTRY" &
  E2E_PIDS+=($!)
  wait_for 10 sh -c "! sqlite3 '$REGISTRY' 'begin immediate; rollback' 2>/dev/null" || fail "the store was not held"
  "$CHIMERON" >"$E2E_ROOT/chimeron.log" 2>&1 &
  CHIMERON_PID=$!
  E2E_PIDS+=("$CHIMERON_PID")
  wait_for 30 test -S "$SOCKET" || fail "the program did not start"
  # Far below the wait for the store, which alone took 10 s.
  quit_within 6000 "the settings store"
  wait "$CHIMERON_PID" || fail "the quit copy did not end with 0"
}

# A language file of our own beside the program: the alarm window takes its title from it.
case_language_file_beside_program() {
  local program=$E2E_ROOT/program
  mkdir -p "$program/Languages"
  cp "$CHIMERON" "$program/chimeron"
  # Its modules come along, as they do wherever the program is installed.
  ln -s "$(dirname "$CHIMERON")"/chimeron-*.so "$program/"
  printf '[Chimeron]\nApplicationVer=2.0.0\nLanguage=Testish\n[OptionsForm]\nCBGraphic1=Testish alarm\n' \
    >"$program/Languages/Testish.lng"
  CHIMERON=$program/chimeron
  mkdir -p "$DATA_DIR"
  "$ALARM_TOOL" plant "$ALARMS_FILE" 0 0 "Speak Testish"
  start_chimeron
  wait_for 90 xdotool search --onlyvisible --name '^Testish alarm$' >/dev/null || fail "no alarm window titled from the language file"
}

# Without its settings module the program says so at start. The box asks nothing, so it holds
# nothing up: the alarm due now rings and a terminal command is answered while it is still open.
case_settings_module_missing() {
  local program=$E2E_ROOT/program build
  build=$(dirname "$CHIMERON")
  mkdir -p "$program"
  cp "$CHIMERON" "$program/chimeron"
  for module in "$build"/chimeron-*.so; do
    [ "$(basename "$module")" = chimeron-settings.so ] || ln -s "$module" "$program/"
  done
  ln -s "$build/Languages" "$build/Sounds" "$build/Themes" "$program/"
  CHIMERON=$program/chimeron
  mkdir -p "$DATA_DIR"
  "$ALARM_TOOL" plant "$ALARMS_FILE" 0 0 "Ring despite the notice"
  start_tray
  "$CHIMERON" >"$E2E_ROOT/chimeron.log" 2>&1 &
  CHIMERON_PID=$!
  E2E_PIDS+=("$CHIMERON_PID")
  wait_for 60 xdotool search --onlyvisible --name '^Chimeron$' >/dev/null || fail "no notice about the settings module"
  wait_for 90 xdotool search --onlyvisible --name '^Alarm$' >/dev/null || fail "the alarm did not ring while the notice was up"
  timeout 10 "$CHIMERON" --list >"$E2E_ROOT/list.out" || fail "--list was not answered while the notice was up"
  grep -q "Ring despite the notice" "$E2E_ROOT/list.out" || fail "--list did not list the alarm"
  xdotool search --onlyvisible --name '^Chimeron$' >/dev/null || fail "the notice was gone before the checks"
  running "$CHIMERON_PID" || fail "the program ended"
}

# The data folder is full when an alarm is added from a terminal: the command says at once that
# the file could not be written (and not that nobody answered), the alarm is kept, and once there
# is room again a clock tick writes it.
case_add_to_full_data_folder() {
  mkdir -p "$DATA_DIR"
  [ "$(id -u)" = 0 ] || skip "a small data folder of its own (tmpfs) needs root"
  mount -t tmpfs -o size=256k,mode=0700 tmpfs "$DATA_DIR" 2>/dev/null || skip "tmpfs cannot be mounted here"
  E2E_MOUNTS+=("$DATA_DIR")
  "$ALARM_TOOL" plant "$ALARMS_FILE" 600 0 "Later" 250
  start_tray
  start_chimeron
  dd if=/dev/zero of="$DATA_DIR/filler" bs=4k 2>/dev/null || true  # until the folder is full
  local status=0
  timeout 30 "$CHIMERON" --add "2030-01-02 08:00" "Kept through a full disk" 2>"$E2E_ROOT/add.err" || status=$?
  [ "$status" = 1 ] || fail "--add ended with $status: $(cat "$E2E_ROOT/add.err")"
  grep -q "could not be written" "$E2E_ROOT/add.err" || fail "--add did not say why: $(cat "$E2E_ROOT/add.err")"
  timeout 10 "$CHIMERON" --list | grep -q "Kept through a full disk" || fail "the alarm was not kept in the list"
  rm "$DATA_DIR/filler"
  wait_for 10 sh -c "'$ALARM_TOOL' dump '$ALARMS_FILE' | grep -q 'Kept through a full disk'" ||
    fail "the alarm did not reach the file once there was room"
  [ "$("$ALARM_TOOL" dump "$ALARMS_FILE" | wc -l)" = 251 ] || fail "alarms were lost"
  running "$CHIMERON_PID" || fail "the program ended"
}

"case_$CASE"
echo "e2e $CASE: passed"
