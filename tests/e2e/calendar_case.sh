#!/usr/bin/env bash
# calendar_case.sh <case> <chimeron> <alarm_tool>: alarms carried in and out as iCalendar files,
# through the running copy and at the first start. The events lie in 2099, so that the real date
# decides nothing.
CASE=$1
CHIMERON=$2
ALARM_TOOL=$3
source "$(dirname "$0")/lib.sh"
export TZ=Europe/Berlin
start_display

LOG_FILE=$DATA_DIR/Chimeron.log
OUT=$E2E_ROOT/out
ERR=$E2E_ROOT/err

run() {
  set +e
  "$CHIMERON" "$@" >"$OUT" 2>"$ERR"
  STATUS=$?
  set -e
}

# Two events of another program, one in Berlin time, and a task without any time.
write_calendar() {
  printf '%s\r\n' 'BEGIN:VCALENDAR' 'VERSION:2.0' 'PRODID:-//e2e//EN' \
    'BEGIN:VEVENT' 'UID:e2e-1' 'DTSTART;TZID=Europe/Berlin:20990105T063000' 'RRULE:FREQ=DAILY;BYDAY=MO,TU,WE,TH,FR' \
    'SUMMARY:Wake up' 'BEGIN:VALARM' 'ACTION:DISPLAY' 'DESCRIPTION:x' 'TRIGGER:-PT10M' 'END:VALARM' 'END:VEVENT' \
    'BEGIN:VEVENT' 'UID:e2e-2' 'DTSTART:20991224T180000' 'SUMMARY:Call home' 'END:VEVENT' \
    'BEGIN:VTODO' 'UID:e2e-3' 'SUMMARY:Someday' 'END:VTODO' 'END:VCALENDAR' >"$1"
}

case_import_then_export() {
  local calendar=$E2E_ROOT/in.ics
  write_calendar "$calendar"
  # No copy runs: the command starts one, which answers it; a relative name is the terminal's.
  (cd "$E2E_ROOT" && set +e && "$CHIMERON" --import-ics in.ics >"$OUT" 2>"$ERR"; echo $? >"$E2E_ROOT/status")
  [ "$(cat "$E2E_ROOT/status")" = 0 ] || fail "--import-ics exited $(cat "$E2E_ROOT/status"): $(cat "$ERR")"
  wait_for 30 test -s "$LOCK_FILE" || fail "no copy holds the lock"
  E2E_PIDS+=("$(head -1 "$LOCK_FILE")")
  [ "$(cat "$OUT")" = "Alarms added: 2.
Not added: 1.
  1: no start or due time" ] || fail "--import-ics printed: $(cat "$OUT")"
  [ "$("$ALARM_TOOL" dump "$ALARMS_FILE")" = "2099-01-05 06:30 D active=1 done=0 Wake up
2099-12-24 18:00 0 active=1 done=0 Call home" ] || fail "the alarms file holds: $("$ALARM_TOOL" dump "$ALARMS_FILE")"
  [ "$(grep -c '  +  ' "$LOG_FILE")" = 2 ] || fail "not two + lines: $(cat "$LOG_FILE")"

  # Refused whole: a calendar cut short adds nothing and says why.
  head -c 200 "$calendar" >"$E2E_ROOT/cut.ics"
  local before
  before=$(md5sum "$ALARMS_FILE")
  run --import-ics "$E2E_ROOT/cut.ics"
  [ $STATUS -eq 2 ] && grep -q 'cut short' "$ERR" || fail "a cut calendar: $STATUS $(cat "$ERR")"
  [ "$(md5sum "$ALARMS_FILE")" = "$before" ] || fail "a refused calendar changed the alarms"

  run --export-ics "$E2E_ROOT/out.ics"
  [ $STATUS -eq 0 ] && [ "$(cat "$OUT")" = "2 alarms written to $E2E_ROOT/out.ics" ] || fail "--export-ics: $STATUS $(cat "$OUT") $(cat "$ERR")"
  grep -q $'^RRULE:FREQ=DAILY;BYDAY=MO,TU,WE,TH,FR\r$' "$E2E_ROOT/out.ics" || fail "the export lacks the rule: $(cat "$E2E_ROOT/out.ics")"
  grep -q $'^DTSTART:20991224T180000\r$' "$E2E_ROOT/out.ics" || fail "the export lacks the floating start"
  "$CHIMERON" quit
}

case_first_start_offers_kalarm() {
  mkdir -p "$XDG_DATA_HOME/kalarm"
  write_calendar "$XDG_DATA_HOME/kalarm/calendar.ics"
  start_chimeron
  wait_for 30 xdotool search --onlyvisible --name '^Confirmation$' >/dev/null || fail "no offer to import KAlarm's alarms"
  press_return_in "$(xdotool search --onlyvisible --name '^Confirmation$' | head -1)"
  wait_for 30 test -s "$ALARMS_FILE" || fail "KAlarm's alarms were not added"
  [ "$("$ALARM_TOOL" dump "$ALARMS_FILE" | wc -l)" = 2 ] || fail "the alarms file holds: $("$ALARM_TOOL" dump "$ALARMS_FILE")"
  wait_for 30 xdotool search --onlyvisible --name '^Information$' >/dev/null || fail "no summary of the import"
  press_return_in "$(xdotool search --onlyvisible --name '^Information$' | head -1)"
  "$CHIMERON" quit
  wait_for 30 ended "$CHIMERON_PID" || fail "the copy did not quit"

  # Only the first start asks.
  start_chimeron
  sleep 2
  ! xdotool search --onlyvisible --name '^Confirmation$' >/dev/null || fail "a later start asked again"
  "$CHIMERON" quit
}

# write_many_events <file> <count> <year>: a calendar of count events, each at its own minute.
write_many_events() {
  python3 - "$1" "$2" "$3" <<'PY'
import sys
path, count, year = sys.argv[1], int(sys.argv[2]), sys.argv[3]
lines = ["BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//e2e//EN"]
for i in range(count):
    lines += ["BEGIN:VEVENT", f"UID:many-{i}", f"DTSTART:{year}{i % 12 + 1:02d}{i % 28 + 1:02d}T{i % 24:02d}{i % 60:02d}00",
              f"SUMMARY:Event number {i}", "END:VEVENT"]
lines.append("END:VCALENDAR")
open(path, "w").write("\r\n".join(lines) + "\r\n")
PY
}

# A calendar of 100,000 events takes the running copy many seconds to read. Meanwhile the alarm
# due at the next minute rings, --list is answered, and a QUIT ends the program at once, the
# alarms file whole. The case proves something only while the read outlasts the few seconds to
# that minute, which it checks.
case_large_import_holds_nothing() {
  write_many_events "$E2E_ROOT/many.ics" 100000 2099
  start_chimeron
  # The import starts a few seconds before the alarm's minute, and takes longer than that.
  wait_for 70 sh -c '[ "$(date +%S)" -ge 54 ]' || fail "the clock did not reach the end of a minute"
  run --add "$(date -d '+1 minute' '+%F %H:%M')" "Rings during the import"
  [ "$STATUS" = 0 ] || fail "--add exited $STATUS: $(cat "$ERR")"
  "$CHIMERON" --import-ics "$E2E_ROOT/many.ics" >"$OUT" 2>"$ERR" &
  local import=$!
  timeout 10 "$CHIMERON" --list >"$E2E_ROOT/list" || fail "--list was not answered during the import"
  grep -q "Rings during the import" "$E2E_ROOT/list" || fail "--list did not list the alarm"
  wait_for 30 xdotool search --onlyvisible --name '^Alarm$' >/dev/null || fail "the alarm did not ring during the import"
  running "$import" || fail "the import was over before the alarm rang: nothing was shown"
  timeout 30 "$CHIMERON" QUIT || fail "the quitting start did not end with 0"
  wait_for 5 ended "$CHIMERON_PID" || fail "the QUIT waited for the import"
  wait "$CHIMERON_PID" || fail "the copy quit during the import did not end with 0"
  "$ALARM_TOOL" dump "$ALARMS_FILE" | grep -q "Rings during the import" || fail "the alarms file is not whole"
  wait "$import" && fail "the import client said it was done though the program ended"
  grep -q "ended before it answered" "$ERR" || fail "the import client did not say the program ended: $(cat "$ERR")"
}

# start_radicale: a CalDAV server of Debian's (radicale) for this case alone, on 127.0.0.1 at a
# port the system picks, keeping its calendars in the case's folder; RADICALE holds its address.
start_radicale() {
  command -v radicale >/dev/null || fail "radicale is not installed (scripts/setup installs it)"
  local log=$E2E_ROOT/radicale.log
  # No configuration file: the system's own (/etc/radicale/config) asks for other logins.
  radicale --config "" --server-hosts 127.0.0.1:0 --storage-filesystem-folder "$E2E_ROOT/radicale" \
    --auth-type none --rights-type owner_only --logging-level info >"$log" 2>&1 &
  E2E_PIDS+=($!)
  wait_for 30 grep -qs "Listening on '\[127.0.0.1\]:[0-9]*'" "$log" || fail "radicale did not start: $(cat "$log")"
  RADICALE=http://127.0.0.1:$(sed -n "s/.*Listening on '\[127.0.0.1\]:\([0-9]*\)'.*/\1/p" "$log" | head -1)
}

# caldav <curl arguments...>: a request to the case's radicale as the user "chimeron", never
# through a proxy.
caldav() { curl --silent --show-error --noproxy '*' --user chimeron:x "$@"; }

# An exported weekday filter reaches a CalDAV server and comes back whole: the server reads an
# unescaped comma as a list of values and keeps the first.
case_radicale_round_trip() {
  start_radicale
  run --add "2099-01-05 18:00" "Choir" --repeat weekly --only mon,fri
  [ $STATUS -eq 0 ] || fail "--add exited $STATUS: $(cat "$ERR")"
  wait_for 30 test -s "$LOCK_FILE" || fail "no copy holds the lock"
  CHIMERON_PID=$(head -1 "$LOCK_FILE")
  E2E_PIDS+=("$CHIMERON_PID")
  run --export-ics "$E2E_ROOT/alarms.ics"
  [ $STATUS -eq 0 ] || fail "--export-ics: $STATUS $(cat "$ERR")"

  local status
  status=$(caldav --output "$E2E_ROOT/put" --write-out '%{http_code}' --request PUT --data-binary "@$E2E_ROOT/alarms.ics" \
    --header 'Content-Type: text/calendar; charset=utf-8' "$RADICALE/chimeron/alarms/")
  [ "$status" = 201 ] || fail "PUT answered $status: $(cat "$E2E_ROOT/put") $(tail -5 "$E2E_ROOT/radicale.log")"
  status=$(caldav --output "$E2E_ROOT/back.ics" --write-out '%{http_code}' "$RADICALE/chimeron/alarms/")
  [ "$status" = 200 ] || fail "GET answered $status"
  grep -q 'X-CHIMERON-ONLY-ON:MO\\,FR' "$E2E_ROOT/back.ics" || fail "the server gave back: $(cat "$E2E_ROOT/back.ics")"

  # Into an empty list, as on another computer.
  "$CHIMERON" quit
  wait_for 30 ended "$CHIMERON_PID" || fail "the copy did not quit"
  mv "$DATA_DIR" "$E2E_ROOT/first-data"
  run --import-ics "$E2E_ROOT/back.ics"
  [ $STATUS -eq 0 ] && [ "$(cat "$OUT")" = "Alarms added: 1." ] || fail "--import-ics: $STATUS $(cat "$OUT") $(cat "$ERR")"
  wait_for 30 test -s "$LOCK_FILE" || fail "no copy holds the lock"
  CHIMERON_PID=$(head -1 "$LOCK_FILE")
  E2E_PIDS+=("$CHIMERON_PID")
  run --list --json
  local record
  record=$(jq -c '.[0] | [.AlarmDate, .RepeatKind, .OnlyOn, .Content]' "$OUT")
  [ "$record" = '["2099-01-05T18:00:00","weekly",["mon","fri"],"Choir"]' ] || fail "the alarm came back as $record"
  "$CHIMERON" quit
}

"case_$CASE"
echo "PASS: $CASE"
