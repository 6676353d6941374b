# The program's item on a StatusNotifierItem tray, seen over the session bus as the tray sees it.
# Sourced after lib.sh.

has_owner() { [ "$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
                   --method org.freedesktop.DBus.NameHasOwner "$1" 2>/dev/null)" = "(true,)" ]; }

# The program's item as the tray's watcher lists it: "<bus name> <object path>".
chimeron_item() {
  gdbus call --session --dest org.kde.StatusNotifierWatcher --object-path /StatusNotifierWatcher \
    --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierWatcher RegisteredStatusNotifierItems |
    grep -o "'[^']*'" | tr -d "'" | sed -n '1s|^\([^/]*\)\(/.*\)$|\1 \2|p'
}
item_call() { gdbus call --session --dest "$ITEM_NAME" --object-path "$ITEM_PATH" --method "$@"; }
item_property() { item_call org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierItem "$1"; }

# find_item: waits until the tray lists the program's item; ITEM_NAME and ITEM_PATH address it.
find_item() {
  listed() { [ -n "$(chimeron_item)" ]; }
  wait_for 30 listed || fail "the tray lists no item of the program"
  read -r ITEM_NAME ITEM_PATH < <(chimeron_item)
}

main_shown() { xdotool search --onlyvisible --name '^Chimeron$' >/dev/null 2>&1; }
main_hidden() { ! main_shown; }

# A click on the item (its Activate) shows the hidden main window; a second one hides it.
activate_shows_then_hides() {
  main_hidden || fail "the main window showed at start although there is a tray"
  item_call org.kde.StatusNotifierItem.Activate 0 0 >/dev/null
  wait_for 30 main_shown || fail "activating the item did not show the main window"
  item_call org.kde.StatusNotifierItem.Activate 0 0 >/dev/null
  wait_for 30 main_hidden || fail "activating the item again did not hide the main window"
}

# xfce4-panel along the bottom edge with the status tray plugin alone; xfconf reads its channel
# (xfce4-panel.xml) at the panel's first start, which then asks nothing. An X11 panel, also in a
# Wayland session (through XWayland).
start_xfce_tray() {
  need xfce4-panel
  local channel=$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml
  mkdir -p "$channel"
  cp "$(dirname "$0")/xfce4-panel.xml" "$channel/"
  GDK_BACKEND=x11 xfce4-panel >"$E2E_ROOT/panel.log" 2>&1 &
  E2E_PIDS+=($!)
  wait_for 60 has_owner org.kde.StatusNotifierWatcher ||
    skip "xfce4-panel's tray registered no StatusNotifierWatcher: $(tail -3 "$E2E_ROOT/panel.log")"
}
