#!/usr/bin/env bash
# accessibility_case.sh <language number> <chimeron> <alarm_tool>
# The real program read through AT-SPI, as a screen reader reads it, in one shipped language:
# the alarm window's text is announced and readable, every window's controls have names of their
# own, the rows speak their state, and Alt+letter opens the menus. Exits 77 (skipped) when the
# AT-SPI bus cannot start.
LANGUAGE=$1
CHIMERON=$2
ALARM_TOOL=$3
source "$(dirname "$0")/lib.sh"

command -v xdotool >/dev/null || skip "xdotool is missing"
# Debian's own Python, where python3-pyatspi lives, also when another python3 comes first in PATH.
PYTHON=/usr/bin/python3
[ -x "$PYTHON" ] || PYTHON=python3
"$PYTHON" -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is missing"
LAUNCHER=/usr/libexec/at-spi-bus-launcher
[ -x "$LAUNCHER" ] || skip "at-spi2-core's bus launcher is missing"

start_display
start_window_manager
start_tray
"$LAUNCHER" --launch-immediately >/dev/null 2>&1 &
E2E_PIDS+=($!)
bus_up() { dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; }
wait_for 20 bus_up || skip "the AT-SPI bus did not start"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# A first run writes the settings; the language is then chosen in the stopped program's store.
start_chimeron
"$CHIMERON" quit
wait_for 30 ended "$CHIMERON_PID" || fail "the first run did not end"
sqlite3 "$REGISTRY" "update reg_values set data = $LANGUAGE where key like '%\\Options' and name = 'Language'"
LANGUAGE_FILE=$(ls "$(dirname "$CHIMERON")/Languages/"*.lng | sort -f | sed -n "$((LANGUAGE + 1))p")

mkdir -p "$DATA_DIR"
TEXT="Water the plants"
"$ALARM_TOOL" plant "$ALARMS_FILE" 0 D "$TEXT"
CHECK_LOG=$E2E_ROOT/check.log
: >"$E2E_ROOT/check.out"
"$PYTHON" "$(dirname "$0")/accessibility_check.py" "$LANGUAGE_FILE" "$CHIMERON" "$TEXT" >"$E2E_ROOT/check.out" 2>"$CHECK_LOG" &
CHECK_PID=$!
E2E_PIDS+=("$CHECK_PID")
check_ready() { grep -q ready "$E2E_ROOT/check.out" || ended "$CHECK_PID"; }
wait_for 30 check_ready || fail "the AT-SPI reader did not start"
start_chimeron
status=0
wait "$CHECK_PID" || status=$?
cat "$CHECK_LOG" >&2
[ "$status" = 77 ] && skip "AT-SPI cannot be read"
[ "$status" = 0 ] || fail "through AT-SPI, in $(basename "$LANGUAGE_FILE")"
running "$CHIMERON_PID" || fail "the program ended"
