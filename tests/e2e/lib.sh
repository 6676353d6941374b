# Shared set-up for the end-to-end cases: a throwaway home, an X server and a session bus of our
# own, and helpers that wait for a condition (generously: timing never decides a case).

set -euo pipefail

E2E_ROOT=$(mktemp -d)
export HOME=$E2E_ROOT/home
export XDG_CONFIG_HOME=$HOME/.config
export XDG_DATA_HOME=$HOME/.local/share
export XDG_RUNTIME_DIR=$E2E_ROOT/runtime
export SDL_AUDIODRIVER=dummy
export QT_QPA_PLATFORM=xcb
# An X11 session whatever the desktop the tests are started from: the hot key and the Qt platform
# follow the session.
export XDG_SESSION_TYPE=x11
unset WAYLAND_DISPLAY
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# The desktop's opener, which takes the first start's quick help (and opens nothing here). Without
# any, the program would tell of the page it could not open in a message box.
mkdir -p "$E2E_ROOT/opener"
printf '#!/bin/sh\nexit 0\n' >"$E2E_ROOT/opener/xdg-open"
chmod +x "$E2E_ROOT/opener/xdg-open"
export PATH=$E2E_ROOT/opener:$PATH

DATA_DIR=$XDG_DATA_HOME/Chimeron
ALARMS_FILE="$DATA_DIR/My Alarms.Chimeron"
REGISTRY=$XDG_CONFIG_HOME/Tenbrook/registry.sqlite3
SOCKET=$XDG_RUNTIME_DIR/TENBROOK_CHIMERON
LOCK_FILE=$XDG_RUNTIME_DIR/TENBROOK_CHIMERON.lock
# setting <name>: a value of the Options key in the settings store, read while the program may write.
setting() { sqlite3 -cmd '.timeout 5000' "$REGISTRY" "select data from reg_values where key like '%\\Options' and name = '$1'"; }
locked() { [ "$(setting AlarmsNo)" = 1 ]; }
E2E_PIDS=()
E2E_MOUNTS=()

cleanup() {
  for pid in "${E2E_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  for mount in "${E2E_MOUNTS[@]}"; do umount "$mount" 2>/dev/null || true; done
  rm -rf "$E2E_ROOT"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
# A case that needs what this machine cannot give (ctest's SKIP_RETURN_CODE).
skip() { echo "SKIP: $*" >&2; exit 77; }
need() { command -v "$1" >/dev/null || skip "$1 is not installed (scripts/setup installs it)"; }

# wait_for <seconds> <command...>: polls until the command succeeds.
wait_for() {
  local deadline=$((SECONDS + $1)); shift
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.1
  done
}

start_display() {
  local fifo=$E2E_ROOT/displayfd
  mkfifo "$fifo"
  # -noreset: the server would otherwise reset when its last client leaves, refusing the next one.
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
  E2E_PIDS+=($!)
  local number
  read -r number <"$fifo"
  export DISPLAY=:$number
  eval "$(dbus-launch --sh-syntax)"
  E2E_PIDS+=("$DBUS_SESSION_BUS_PID")
  # The program also listens on the system bus (logind); the private bus stands in for it.
  export DBUS_SYSTEM_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS
}

start_window_manager() {
  openbox >/dev/null 2>&1 &
  E2E_PIDS+=($!)
}

# A system tray, so that the main window stays hidden at start.
start_tray() {
  trayer --edge top >/dev/null 2>&1 &
  E2E_PIDS+=($!)
}

# start_chimeron: the real program in the background; CHIMERON_PID holds its process.
start_chimeron() {
  "$CHIMERON" "$@" >"$E2E_ROOT/chimeron.log" 2>&1 &
  CHIMERON_PID=$!
  E2E_PIDS+=("$CHIMERON_PID")
  wait_for 30 test -S "$SOCKET" || fail "the program did not start: $(tail -5 "$E2E_ROOT/chimeron.log")"
  # The settings are saved during the creation step; after that the program is up.
  wait_for 30 options_saved || fail "the creation step did not finish"
}

options_saved() {
  [ -f "$REGISTRY" ] && [ "$(sqlite3 "$REGISTRY" "select count(*) from reg_values where key like '%\\Options'" 2>/dev/null)" = 45 ]
}

running() { kill -0 "$1" 2>/dev/null && ! grep -q '^State:.*Z' "/proc/$1/status" 2>/dev/null; }
ended() { ! running "$1"; }

# There is no window manager: focus the window directly, then type. A window found a moment after
# it was created may not be viewable yet, and X refuses the focus until it is.
press_return_in() {
  wait_for 10 xdotool windowfocus --sync "$1" 2>/dev/null || fail "window $1 could not take the focus"
  xdotool key Return
}

# wait_for_alarm_window: waits for an alarm window to show; ALARM_WINDOW holds it.
wait_for_alarm_window() {
  wait_for 90 xdotool search --onlyvisible --name '^Alarm$' >/dev/null || fail "no alarm window appeared"
  ALARM_WINDOW=$(xdotool search --onlyvisible --name '^Alarm$' | head -1)
}

# Clicks OK in the standard alarm window (369 x 299, OK at 277,268 80 x 23).
click_ok_in() { xdotool mousemove --window "$1" 317 279 click 1; }
