#!/usr/bin/env bash
# autostart_case.sh <chimeron> <alarm_tool>: the start-at-login box of the real options dialog
# writes and removes the desktop's autostart entry. There is no tray, so the main window shows
# at start; clicks go to fixed places of the English windows (no window manager moves them).
CHIMERON=$1
ALARM_TOOL=$2
source "$(dirname "$0")/lib.sh"
start_display

ENTRY=$XDG_CONFIG_HOME/autostart/chimeron.desktop

visible_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
options_open() { [ -n "$(visible_named '^Options$')" ]; }
options_closed() { ! options_open; }
main_shown() { [ -n "$(visible_named '^Chimeron$')" ]; }

# Program > Options, then the box on the Settings page (the dialog's first page), then OK.
click_the_box_and_ok() {
  local main dialog
  main=$(visible_named '^Chimeron$')
  # A click that comes before the menu has opened is lost: try again.
  for attempt in 1 2 3 4 5; do
    xdotool mousemove --window "$main" 30 10 click 1
    sleep 0.5
    xdotool mousemove --window "$main" 57 29 click 1
    wait_for 5 options_open && break
    xdotool key Escape
  done
  options_open || fail "the options dialog did not open"
  dialog=$(visible_named '^Options$')
  xdotool mousemove --window "$dialog" 100 255 click 1
  xdotool mousemove --window "$dialog" 473 404 click 1
  wait_for 30 options_closed || fail "OK did not close the options dialog"
}

start_chimeron
wait_for 30 main_shown || fail "the main window did not show"
[ ! -e "$ENTRY" ] || fail "an entry exists before the box was ticked"

click_the_box_and_ok
[ -f "$ENTRY" ] || fail "ticking the box wrote no entry"
grep -qx "Exec=$CHIMERON" "$ENTRY" || fail "the entry does not start this program: $(cat "$ENTRY")"
grep -qx "X-GNOME-Autostart-enabled=true" "$ENTRY" || fail "the entry is not enabled: $(cat "$ENTRY")"
grep -qx "Hidden=false" "$ENTRY" || fail "the entry is hidden: $(cat "$ENTRY")"
desktop-file-validate "$ENTRY" || fail "the entry is not a valid desktop entry"

click_the_box_and_ok
[ ! -e "$ENTRY" ] || fail "unticking the box left the entry: $(cat "$ENTRY")"
running "$CHIMERON_PID" || fail "the program ended"
echo "e2e autostart_box: passed"
