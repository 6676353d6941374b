#!/usr/bin/env bash
# command_line.sh <case> <chimeron> <alarm_tool>: commands given in a terminal, answered by the
# running copy over the single-instance socket.
CASE=$1
CHIMERON=$2
ALARM_TOOL=$3
source "$(dirname "$0")/lib.sh"
start_display

LOG_FILE=$DATA_DIR/Chimeron.log
OUT=$E2E_ROOT/out
ERR=$E2E_ROOT/err

# run <arguments...>: the program as a terminal runs it; STATUS holds its exit status.
run() {
  set +e
  "$CHIMERON" "$@" >"$OUT" 2>"$ERR"
  STATUS=$?
  set -e
}

# The copy a command started on its own: its process id is in the lock file.
adopt_started_copy() {
  wait_for 30 test -s "$LOCK_FILE" || fail "no copy holds the lock"
  CHIMERON_PID=$(head -1 "$LOCK_FILE")
  E2E_PIDS+=("$CHIMERON_PID")
}

stop_chimeron() {
  "$CHIMERON" quit
  wait_for 30 ended "$CHIMERON_PID" || fail "the copy did not quit"
}

fingerprint() { md5sum "$ALARMS_FILE" "$LOG_FILE" 2>/dev/null || true; }

case_help_starts_nothing() {
  run --help
  [ $STATUS -eq 0 ] || fail "--help exited $STATUS"
  grep -q -- '--add "YYYY-MM-DD HH:MM" "text"' "$OUT" || fail "--help did not print the usage: $(cat "$OUT")"
  run --version
  [ $STATUS -eq 0 ] && [ "$(cat "$OUT")" = "Chimeron 2.0.0" ] || fail "--version: $STATUS $(cat "$OUT")"
  sleep 1
  [ ! -e "$LOCK_FILE" ] && [ ! -e "$SOCKET" ] || fail "a copy was started"
  [ ! -e "$REGISTRY" ] && [ ! -e "$DATA_DIR" ] || fail "something was written"
}

# The alarms lie in 2099, so that the real date decides nothing.
case_add_then_list_json() {
  # No copy runs: the command starts one, which answers it.
  run --add "2099-12-24 18:00" "Call home" --repeat weekly --only mon,fri --before 10 --after 5
  [ $STATUS -eq 0 ] || fail "--add exited $STATUS: $(cat "$ERR")"
  adopt_started_copy
  [ "$(cat "$OUT")" = "2099-12-28 18:00  Mon  weekly   Call home" ] || fail "--add printed: $(cat "$OUT")"
  [ ! -s "$ERR" ] || fail "--add complained: $(cat "$ERR")"

  run --list --json
  [ $STATUS -eq 0 ] || fail "--list --json exited $STATUS"
  local record
  record=$(jq -c '.[0] | [.AlarmDate, .RepeatKind, .OnlyOn, .Content, .Active, .RemindBefore,
                         .BeforeMinutes, .RemindAfter, .AfterMinutes, .AfterDate, .ShownDate,
                         .BeforeDone, .AlarmDone, .AfterDone, .SyncShownDate]' "$OUT")
  [ "$record" = '["2099-12-28T18:00:00","weekly",["mon","fri"],"Call home",true,true,10,true,5,"2099-12-28T18:05:00","2099-12-28T18:00:00",false,false,false,false]' ] ||
    fail "the listed record: $record"
  [ "$("$ALARM_TOOL" dump "$ALARMS_FILE")" = "2099-12-28 18:00 W active=1 done=0 Call home" ] ||
    fail "the alarms file holds: $("$ALARM_TOOL" dump "$ALARMS_FILE")"
  tr -d '\r' <"$LOG_FILE" | grep -q '  +  2099-12-28  18:00  1000100  W  Call home$' || fail "the log lacks the + line: $(cat "$LOG_FILE")"

  # The editor's duplicate rule: added all the same, and said so.
  run --add "2099-12-28 18:00" "Quit"
  [ $STATUS -eq 0 ] || fail "the second --add exited $STATUS"
  grep -q 'same date and time' "$ERR" || fail "the duplicate was not mentioned: $(cat "$ERR")"
  running "$CHIMERON_PID" || fail "an alarm text \"Quit\" ended the copy"
  run --list
  [ "$(cat "$OUT")" = "2099-12-28 18:00  Mon  weekly   Call home
2099-12-28 18:00  Mon  once     Quit" ] || fail "--list printed: $(cat "$OUT")"
  [ "$(grep -c '  +  ' "$LOG_FILE")" = 2 ] || fail "not two + lines: $(cat "$LOG_FILE")"

  # Dates run on past 2030, to the end of the calendar.
  run --add "2030-12-24 18:00" "Call home" --repeat daily --before 10
  [ $STATUS -eq 0 ] && [ "$(cat "$OUT")" = "2030-12-24 18:00  Tue  daily    Call home" ] ||
    fail "--add after 2030: $STATUS $(cat "$OUT") $(cat "$ERR")"
  run --add "9999-12-31 23:59" "Last minute"
  [ $STATUS -eq 0 ] && [ "$(cat "$OUT")" = "9999-12-31 23:59  Fri  once     Last minute" ] ||
    fail "--add on the last minute of the calendar: $STATUS $(cat "$OUT") $(cat "$ERR")"
  stop_chimeron
}

# Each bad input: exit 2, a message on standard error, nothing on standard output, nothing written.
expect_refused() {
  local before
  before=$(fingerprint)
  run "$@"
  [ $STATUS -eq 2 ] || fail "exit $STATUS for: $*"
  grep -q '^chimeron: ' "$ERR" || fail "no message for: $*"
  [ ! -s "$OUT" ] || fail "output for: $*: $(cat "$OUT")"
  [ "$(fingerprint)" = "$before" ] || fail "something was written for: $*"
}

refuse_every_bad_input() {
  local long two_byte
  long=$(printf 'x%.0s' {1..256})
  two_byte=$(printf 'é%.0s' {1..128})
  expect_refused --add "2026-02-30 10:00" "no such day"
  expect_refused --add "2026-12-24 24:00" "no such hour"
  expect_refused --add "24.12.2026 18:00" "not the form"
  expect_refused --add "2026-12-24 18:00" "$long"
  expect_refused --add "2026-12-24 18:00" "$two_byte"
  expect_refused --add "2026-12-24 18:00" ""
  expect_refused --add "2026-12-24 18:00"
  expect_refused --add "2026-12-24 18:00" "x" --every 2
  expect_refused --add "2026-12-24 18:00" "x" --repeat hourly
  expect_refused --add "2026-12-24 18:00" "x" --only mon,funday
  expect_refused --add "2026-12-24 18:00" "x" --before 0
  expect_refused --add "2026-12-24 18:00" "x" --after
  expect_refused --frobnicate
  expect_refused --list --csv
}

case_bad_input_refused() {
  # With no copy running, bad input starts none.
  refuse_every_bad_input
  sleep 1
  [ ! -e "$LOCK_FILE" ] || fail "bad input started a copy"
  start_chimeron
  run --add "2026-12-24 18:00" "kept"
  [ $STATUS -eq 0 ] || fail "a good --add exited $STATUS"
  refuse_every_bad_input
  stop_chimeron
}

case_hung_copy() {
  start_chimeron
  local before
  before=$(fingerprint)
  kill -STOP "$CHIMERON_PID"
  run --add "2026-12-24 18:00" "too late"
  kill -CONT "$CHIMERON_PID"
  [ $STATUS -eq 2 ] || fail "exit $STATUS with a hung copy"
  grep -q 'answered within 5 seconds' "$ERR" || fail "message: $(cat "$ERR")"
  # The copy wakes to a request whose sender gave up: it is not carried out.
  sleep 1
  run --list
  [ $STATUS -eq 0 ] && [ ! -s "$OUT" ] || fail "after waking the copy lists: $(cat "$OUT")"
  [ "$(fingerprint)" = "$before" ] || fail "the request of the caller that gave up was carried out"
  stop_chimeron
}

"case_$CASE"
echo "e2e $CASE: passed"
