#!/usr/bin/env bash
# wayland_case.sh <case> <chimeron> <alarm_tool> [screenshot folder]: the real program in a Wayland
# session of KWin (kwin_wayland --virtual), Mutter (mutter --headless --wayland) or Sway
# (headless), started as a desktop session starts it: XDG_SESSION_TYPE=wayland, WAYLAND_DISPLAY
# and, with XWayland, DISPLAY set, no QT_QPA_PLATFORM. xfce4-panel, an X11 panel under XWayland,
# stands in for the desktop's tray; on Sway waybar is the tray. A case whose component cannot
# start here ends with status 77 (skipped) and says why.
CASE=$1
# The case names its compositor first: kwin_alarm_windows, mutter_alarm_windows, sway_waybar_tray.
COMPOSITOR=${CASE%%_*}
CHIMERON=$2
ALARM_TOOL=$3
SHOTS=${4:-}
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/status_notifier.sh"

# start_session [native]: the case's compositor with XWayland, or with none ("native"). The
# compositor runs session.sh as a session's first program, which hands back the session's
# DISPLAY and WAYLAND_DISPLAY (a full path, as the compositor may have a runtime folder of its own).
start_session() {
  [ "${1:-}" = native ] || need Xwayland
  eval "$(dbus-launch --sh-syntax)"
  E2E_PIDS+=("$DBUS_SESSION_BUS_PID")
  SESSION_DIR=$E2E_ROOT/session
  mkdir -p "$SESSION_DIR"
  cat >"$SESSION_DIR/session.sh" <<'SH'
#!/bin/sh
env | grep -E '^(DISPLAY|XAUTHORITY)=' >"${0%/*}/session.env.part"
echo "WAYLAND_DISPLAY=$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" >>"${0%/*}/session.env.part"
mv "${0%/*}/session.env.part" "${0%/*}/session.env"
exec sleep infinity
SH
  chmod 755 "$SESSION_DIR/session.sh"
  unset DISPLAY
  "start_$COMPOSITOR" "${1:-}" "wayland-chimeron-$$" >"$E2E_ROOT/$COMPOSITOR.log" 2>&1 &
  E2E_PIDS+=($!)
  wait_for 60 test -f "$SESSION_DIR/session.env" ||
    skip "$COMPOSITOR did not start: $(grep -v '^ ' "$E2E_ROOT/$COMPOSITOR.log" | tail -3)"
  set -a
  source "$SESSION_DIR/session.env"
  set +a
  export XDG_SESSION_TYPE=wayland
  unset QT_QPA_PLATFORM
  # The program also listens on the system bus (logind); the private bus stands in for it.
  export DBUS_SYSTEM_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS
}

# start_kwin [native] <socket>
start_kwin() {
  need kwin_wayland
  # The binary carries a file capability that a container may refuse to grant; a copy has none.
  # KWin takes its own platform plugin only when the program is called kwin_wayland.
  mkdir -p "$E2E_ROOT/bin"
  cp "$(command -v kwin_wayland)" "$E2E_ROOT/bin/kwin_wayland"
  local xwayland=--xwayland
  [ "$1" != native ] || xwayland=
  exec "$E2E_ROOT/bin/kwin_wayland" --virtual $xwayland --socket "$2" --width 1280 --height 800 "$SESSION_DIR/session.sh"
}

# start_mutter [native] <socket>: Mutter as GNOME Shell runs it, without the shell.
start_mutter() {
  need mutter
  local xwayland=
  [ "$1" != native ] || xwayland=--no-x11
  exec mutter --headless --wayland $xwayland --virtual-monitor 1280x800 --wayland-display "$2" -- "$SESSION_DIR/session.sh"
}

# start_sway [native]: Sway on wlroots' headless back end. Sway refuses to run as root, so a
# root test runs it as nobody, in the session folder as its home and runtime folder; XWayland,
# which then belongs to nobody, is told to let the test's user in.
start_sway() {
  need sway
  local xwayland=enable session=$SESSION_DIR/session.sh as_user=()
  [ "$1" != native ] || xwayland=disable
  chmod 700 "$SESSION_DIR"
  if [ "$(id -u)" = 0 ]; then
    need xhost
    chmod 711 "$E2E_ROOT"
    chown nobody "$SESSION_DIR"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    [ "$1" = native ] || session="sh -c 'xhost +si:localuser:root && exec $session'"
  fi
  printf 'output HEADLESS-1 resolution 1280x800\nxwayland %s\nexec %s\n' "$xwayland" "$session" >"$SESSION_DIR/sway.config"
  exec env -i PATH="$PATH" HOME="$SESSION_DIR" XDG_RUNTIME_DIR="$SESSION_DIR" WLR_BACKENDS=headless \
    WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman "${as_user[@]}" sway -c "$SESSION_DIR/sway.config"
}

# waybar along the bottom edge with its tray alone, a StatusNotifierItem host of its own.
start_waybar() {
  need waybar
  mkdir -p "$XDG_CONFIG_HOME/waybar"
  echo '{ "position": "bottom", "height": 26, "modules-right": ["tray"], "tray": { "icon-size": 18 } }' \
    >"$XDG_CONFIG_HOME/waybar/config"
  waybar >"$E2E_ROOT/waybar.log" 2>&1 &
  E2E_PIDS+=($!)
  wait_for 60 has_owner org.kde.StatusNotifierWatcher || skip "waybar's tray did not start: $(tail -3 "$E2E_ROOT/waybar.log")"
}

shot_window() { [ -z "$SHOTS" ] || { mkdir -p "$SHOTS" && import -window "$2" "$SHOTS/$1.png"; }; }
set_option() { sqlite3 -cmd '.timeout 5000' "$REGISTRY" "update reg_values set data = $2 where key like '%\\Options' and name = '$1'"; }
geometry() { xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'; }
# The work area the compositor tells X11 programs: x y width height.
work_area() { xprop -root _NET_WORKAREA | grep -o '[0-9]*, [0-9]*, [0-9]*, [0-9]*' | head -1 | tr -d ','; }
alarm_window() { xdotool search --onlyvisible --name '^Alarm$' 2>/dev/null | head -1; }
main_window() { xdotool search --onlyvisible --name '^Chimeron$' 2>/dev/null | head -1; }

prepare_settings() {
  start_chimeron
  "$CHIMERON" quit
  wait_for 30 ended "$CHIMERON_PID" || fail "the first run did not end"
}

announce() {
  rm -f "$ALARMS_FILE"
  mkdir -p "$DATA_DIR"
  "$ALARM_TOOL" plant "$ALARMS_FILE" 0 0 "$1"
  start_chimeron
  alarm_shown() { [ -n "$(alarm_window)" ]; }
  wait_for 90 alarm_shown || fail "no alarm window appeared (drawn through XWayland?)"
  ALARM=$(alarm_window)
}

# Both alarm windows go through XWayland and are placed as on X11: the compact one in the
# bottom-right corner of the work area (above the panel), the standard one in the screen's centre
# and kept above a window opened after it.
case_alarm_windows() {
  start_session
  start_xfce_tray
  prepare_settings
  set_option WindowStyle 2
  announce "Water the plants"
  local X Y W H AX AY AW AH
  read -r AX AY AW AH < <(work_area)
  in_corner() { read -r X Y W H < <(geometry "$ALARM"); [ $((X + W)) = $((AX + AW)) ] && [ $((Y + H)) = $((AY + AH)) ]; }
  wait_for 20 in_corner || fail "the compact window is at $X,$Y ${W}x$H, not in the corner of the work area $AX,$AY ${AW}x$AH"
  echo "compact window at $X,$Y ${W}x$H in the work area $AX,$AY ${AW}x$AH"
  shot_window $COMPOSITOR-compact-window "$ALARM"
  "$CHIMERON" quit
  wait_for 30 ended "$CHIMERON_PID" || fail "the program did not end"

  set_option WindowStyle 1
  announce "Stretch your legs"
  centred() {
    local left=0 right=0 top=0 bottom=0 extents
    extents=$(xprop -id "$ALARM" _NET_FRAME_EXTENTS | grep -o '[0-9]*, [0-9]*, [0-9]*, [0-9]*' || true)
    [ -z "$extents" ] || IFS=', ' read -r left right top bottom <<<"$extents"
    read -r X Y W H < <(geometry "$ALARM")
    local dx=$((2 * (X - left) + W + left + right - 1280)) dy=$((2 * (Y - top) + H + top + bottom - 800))
    [ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ]
  }
  wait_for 20 centred || fail "the standard window at $X,$Y ${W}x$H is not centred on the 1280x800 screen"
  xprop -id "$ALARM" _NET_WM_STATE | grep _NET_WM_STATE_ABOVE >/dev/null || fail "the window is not kept above: $(xprop -id "$ALARM" _NET_WM_STATE)"
  xmessage -geometry +500+350 "another program" &
  E2E_PIDS+=($!)
  wait_for 30 xdotool search --onlyvisible --name '^xmessage$' >/dev/null || fail "no other window"
  local other
  other=$(xdotool search --onlyvisible --name '^xmessage$' | head -1)
  xdotool windowactivate "$other" 2>/dev/null || true
  sleep 1
  above_other() {
    local stacking
    stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*' | while read -r id; do printf '%d\n' "$id"; done)
    [ "$(echo "$stacking" | grep -nx "$ALARM" | cut -d: -f1)" -gt "$(echo "$stacking" | grep -nx "$other" | cut -d: -f1)" ]
  }
  wait_for 20 above_other || fail "a window opened later covers the standard alarm window"
  echo "standard window at $X,$Y ${W}x$H"
  shot_window $COMPOSITOR-standard-window "$ALARM"
  running "$CHIMERON_PID" || fail "the program ended"
}

# On Sway, waybar's tray lists the program's item, and a click on it shows the main window, a
# second one hides it.
case_waybar_tray() {
  start_session
  start_waybar
  start_chimeron
  find_item
  activate_shows_then_hides
  if [ -n "$SHOTS" ]; then
    item_call org.kde.StatusNotifierItem.Activate 0 0 >/dev/null
    wait_for 30 main_shown || fail "the main window did not show"
    sleep 11
    mkdir -p "$SHOTS" && grim "$SHOTS/sway-waybar.png"
  fi
  running "$CHIMERON_PID" || fail "the program ended"
}

# chimeron --show three times from the tray: shown, hidden, shown; never minimised.
case_show_three_times() {
  start_session
  start_xfce_tray
  start_chimeron
  sleep 2
  [ -z "$(main_window)" ] || fail "the main window showed at start although there is a tray"
  local n
  for n in 1 2 3; do "$CHIMERON" --show || fail "--show $n failed"; sleep 1; done
  main_shown() { [ -n "$(main_window)" ]; }
  wait_for 30 main_shown || fail "after three --show the main window is not shown"
  xprop -id "$(main_window)" WM_STATE | grep 'window state: Normal' >/dev/null || fail "the main window is not in its normal state"
  if [ -n "$SHOTS" ]; then
    shot_window $COMPOSITOR-main-window "$(main_window)"
    # After the first start's balloon, during which the item shows the information icon.
    sleep 11
    local panel menu id
    panel=$(xdotool search --onlyvisible --classname 'xfce4-panel' | head -1)
    shot_window $COMPOSITOR-tray-icon "$panel"
    xdotool mousemove 11 786 click 3
    sleep 2
    for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
      xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep MENU >/dev/null && menu=$id
    done
    [ -z "$menu" ] || shot_window $COMPOSITOR-tray-menu "$menu"
  fi
  running "$CHIMERON_PID" || fail "the program ended"
}

# KWin's view of the program's windows, asked through a KWin script, for each window KWin manages
# (a hidden window is not managed): "<caption> minimized=<bool> attention=<bool> above=<bool>
# active=<bool>".
kwin_windows() {
  local tag=list$RANDOM$RANDOM
  cat >"$E2E_ROOT/$tag.js" <<JS
var cs = workspace.clientList();
for (var i = 0; i < cs.length; i++)
  print("$tag " + cs[i].caption + " minimized=" + cs[i].minimized + " attention=" + cs[i].demandsAttention +
        " above=" + cs[i].keepAbove + " active=" + cs[i].active);
print("$tag end");
JS
  local id
  id=$(gdbus call --session --dest org.kde.KWin --object-path /Scripting --method org.kde.kwin.Scripting.loadScript \
         "$E2E_ROOT/$tag.js" "$tag" | grep -o '[0-9]\+' | head -1)
  gdbus call --session --dest org.kde.KWin --object-path "/$id" --method org.kde.kwin.Script.run >/dev/null
  wait_for 10 grep -q "$tag end" "$E2E_ROOT/kwin.log" || fail "the KWin script did not run"
  grep "js: $tag " "$E2E_ROOT/kwin.log" | sed "s/^js: $tag //" | grep -v '^end$' || true
}

# Natively on Wayland (no XWayland) and with no tray: the main window shows at start, and
# chimeron --show hides it and shows it again; it is never minimised, which a Wayland program
# could not undo. The hot key, asked of a portal that is not there, is said to be missing once.
case_native_without_tray() {
  start_session native
  start_chimeron
  main_up() { kwin_windows | grep '^Chimeron minimized=false ' >/dev/null; }
  main_away() { ! kwin_windows | grep '^Chimeron ' >/dev/null; }
  wait_for 60 main_up || fail "without a tray the window did not show: $(kwin_windows)"
  "$CHIMERON" --show || fail "--show failed"
  wait_for 30 main_away || fail "--show did not hide the window: $(kwin_windows)"
  "$CHIMERON" --show || fail "--show failed"
  wait_for 30 main_up || fail "--show did not bring the window back: $(kwin_windows)"
  # Where no portal can be started, the missing hot key is told once, in a box without a tray; a
  # machine with a portal may bind the key, and then says nothing.
  local told expected=1
  told=$(kwin_windows | grep -c '^Information ' || true)
  gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.ListActivatableNames | grep "'org.freedesktop.portal.Desktop'" >/dev/null && expected=$told
  [ "$told" -le 1 ] && [ "$told" = "$expected" ] || fail "the missing hot key was told $told times: $(kwin_windows)"
  running "$CHIMERON_PID" || fail "the program ended"
}

# Sway's view of the windows, in the form of kwin_windows (Sway minimises nothing and keeps no
# window above others).
sway_windows() {
  SWAYSOCK=$(echo "$SESSION_DIR"/sway-ipc.*.sock) swaymsg -t get_tree | jq -r '.. | objects
    | select((.type? == "con" or .type? == "floating_con") and .name != null)
    | "\(.name) minimized=false attention=\(.urgent) above=false active=\(.focused)"'
}

# A native session with a standard alarm window due as the program starts.
start_native_with_alarm_due() {
  start_session native
  prepare_settings
  set_option WindowStyle 1
  mkdir -p "$DATA_DIR"
  "$ALARM_TOOL" plant "$ALARMS_FILE" 0 0 "Water the plants"
  start_chimeron
}
windows() { "${COMPOSITOR}_windows"; }
# sway_shot <name>: a screenshot of a Sway session, when screenshots are asked for.
sway_shot() {
  if [ -n "$SHOTS" ] && [ "$COMPOSITOR" = sway ]; then
    mkdir -p "$SHOTS" && grim "$SHOTS/$1.png"
  fi
}

# Natively on Wayland an alarm window can neither raise nor activate itself, nor stay on top by
# Qt's hint: it asks the compositor through xdg-activation, and KWin also through its scripting.
# The compositor activates a new window by itself; when another program's window takes the focus
# later, the alarm window is marked as asking for attention, and on KWin it stays above the other.
case_native_alarm_window() {
  need zenity
  start_native_with_alarm_due
  alarm_active() { windows | grep '^Alarm .*active=true' >/dev/null; }
  wait_for 90 alarm_active || fail "no alarm window appeared and took the focus: $(windows)"
  GDK_BACKEND=wayland zenity --info --title "Another program" --text "Another program" >/dev/null 2>&1 &
  E2E_PIDS+=($!)
  other_active() { windows | grep '^Another program .*active=true' >/dev/null; }
  wait_for 30 other_active || fail "the other program's window did not take the focus: $(windows)"
  asks() { windows | grep '^Alarm .*attention=true' >/dev/null; }
  wait_for 20 asks || fail "the alarm window asks for no attention: $(windows)"
  [ "$COMPOSITOR" != kwin ] || windows | grep '^Alarm .*above=true' >/dev/null ||
    fail "the alarm window is not kept above: $(windows)"
  sway_shot sway-native-alarm-window
  running "$CHIMERON_PID" || fail "the program ended"
}

# Natively on Wayland with no tray, an alarm due at start: the main window, shown because no tray
# came, must not open after the alarm window and take the focus from it (KWin and Sway give the
# focus to a new window and only mark the alarm window's later activation request as urgent).
case_native_alarm_at_start() {
  start_native_with_alarm_due
  both_shown() { windows | grep '^Alarm ' >/dev/null && windows | grep '^Chimeron ' >/dev/null; }
  wait_for 60 both_shown || fail "the alarm window and the main window did not both show: $(windows)"
  windows | grep '^Alarm .*active=true' >/dev/null || fail "the alarm window lost the focus: $(windows)"
  sway_shot sway-native-alarm-at-start
  running "$CHIMERON_PID" || fail "the program ended"
}

"case_${CASE#*_}"
echo "e2e $CASE: passed"
