#!/usr/bin/env bash
# desktop_case.sh <case> <chimeron> <alarm_tool> [screenshot folder]: the real program on the
# desktops people run, with their real components: xfce4-panel's tray (a StatusNotifierItem host,
# as KDE's, GNOME's AppIndicator extension and waybar are) and dunst, a notification daemon.
# A case whose component cannot start here ends with status 77 (skipped) and says why.
CASE=$1
CHIMERON=$2
ALARM_TOOL=$3
SHOTS=${4:-}
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/status_notifier.sh"

shot() { [ -z "$SHOTS" ] || { mkdir -p "$SHOTS" && import -window root "$SHOTS/$1.png"; }; }

start_notification_daemon() {
  need dunst
  dunst >"$E2E_ROOT/dunst.log" 2>&1 &
  E2E_PIDS+=($!)
  wait_for 30 has_owner org.freedesktop.Notifications || skip "dunst did not start: $(tail -3 "$E2E_ROOT/dunst.log")"
}

menu_call() { gdbus call --session --dest "$ITEM_NAME" --object-path "$MENU_PATH" --method "$@"; }
# The id of the dbusmenu item with the label (its mnemonic, if any, marked with "_").
menu_id() { menu_call com.canonical.dbusmenu.GetLayout -- 0 -1 '[]' | grep -o "<([0-9]*, {[^}]*'label': <'_\?$1'>" | grep -o '[0-9]*' | head -1; }
menu_item_visible() { menu_call com.canonical.dbusmenu.GetLayout -- 0 -1 '[]' | grep -o "'label': <'_\?$1'>, 'visible': <[a-z]*>" | grep true >/dev/null; }

notified() { [ $(( $(dunstctl count displayed) + $(dunstctl count history) )) -ge 1 ]; }

# The item, its activation, its menu over dbusmenu and its tooltip, on xfce4-panel's tray; the
# first start's balloon reaches the notification daemon.
case_status_notifier_tray() {
  start_display
  start_xfce_tray
  start_notification_daemon
  mkdir -p "$DATA_DIR"
  "$ALARM_TOOL" plant "$ALARMS_FILE" 90 0 "Water the plants"
  start_chimeron
  find_item
  wait_for 30 notified || fail "the first start's balloon reached no notification daemon"
  dunstctl history | grep 'New Program' >/dev/null || dunstctl count displayed | grep 1 >/dev/null || fail "the notification is not the balloon"
  # While the balloon shows, the item's tooltip carries it; then the next-alarm hint. The alarm
  # falls tomorrow when the test runs in the day's last hour and a half.
  tip_has() { item_property ToolTip | grep -E "$1" >/dev/null; }
  wait_for 30 tip_has 'Today 1, Tomorrow 0|Today 0, Tomorrow 1' ||
    fail "the tooltip has no next-alarm hint: $(item_property ToolTip)"
  shot xfce-tray-icon

  activate_shows_then_hides

  MENU_PATH=$(item_property Menu | grep -o "'/[^']*'" | tr -d "'")
  [ -n "$MENU_PATH" ] || fail "the item has no menu"
  local layout
  layout=$(menu_call com.canonical.dbusmenu.GetLayout -- 0 -1 '[]')
  for label in Show Close Options Lock Finish; do
    echo "$layout" | grep "'label': <'_\?$label'>" >/dev/null || fail "the menu has no $label: $layout"
  done
  menu_item_visible Show || fail "Show is not offered while the window is hidden: $layout"
  menu_call com.canonical.dbusmenu.Event "$(menu_id Show)" clicked '<0>' 0 >/dev/null
  wait_for 30 main_shown || fail "the menu's Show did not show the main window"
  wait_for 10 menu_item_visible Close || fail "Close is not offered while the window is shown"
  menu_call com.canonical.dbusmenu.Event "$(menu_id Lock)" clicked '<0>' 0 >/dev/null
  wait_for 30 locked || fail "the menu's Lock did not lock"
  wait_for 10 tip_has 'Lock is activated' || fail "the tooltip does not tell the lock: $(item_property ToolTip)"
  running "$CHIMERON_PID" || fail "the program ended"
  [ -z "$SHOTS" ] || shoot_menu_and_alarm_windows
}

# For the screenshots only: the panel's own menu for the item (a right click on the icon), then
# both alarm windows.
shoot_menu_and_alarm_windows() {
  item_call org.kde.StatusNotifierItem.Activate 0 0 >/dev/null
  wait_for 30 main_hidden || fail "the main window stayed"
  xdotool mousemove 11 787 click 3
  sleep 2
  shot xfce-tray-menu
  xdotool key Escape
  "$CHIMERON" quit
  wait_for 30 ended "$CHIMERON_PID" || fail "the program did not end"
  local style
  for style in 1 2; do
    sqlite3 "$REGISTRY" "update reg_values set data = $style where key like '%\\Options' and name = 'WindowStyle';
                         update reg_values set data = 0 where key like '%\\Options' and name in ('AlarmsNo', 'PreAlarmsNo')"
    rm -f "$ALARMS_FILE"
    "$ALARM_TOOL" plant "$ALARMS_FILE" 0 0 "Water the plants"
    start_chimeron
    wait_for 90 xdotool search --onlyvisible --name '^Alarm$' >/dev/null || fail "no alarm window appeared"
    sleep 2
    shot "xfce-alarm-window-$style"
    "$CHIMERON" quit
    wait_for 30 ended "$CHIMERON_PID" || fail "the program did not end"
  done
}

"case_$CASE"
echo "e2e $CASE: passed"
