#!/usr/bin/env python3
"""Reads the running program's windows through AT-SPI, as a screen reader does.

accessibility_check.py <language file> <chimeron> <alarm text>

Waits for the alarm window, then checks it, the main window, each page of the options dialog and
the about box. Exit 0 when all holds, 1 with the faults on standard error, 77 when AT-SPI cannot be read.
"""
import re
import subprocess
import sys
import time

try:
    import pyatspi
    from gi.repository import GLib
except ImportError as error:
    print(f"SKIP: python3-pyatspi is missing: {error}", file=sys.stderr)
    sys.exit(77)

LANGUAGE_FILE, CHIMERON, ALARM_TEXT = sys.argv[1:4]
ACTIONABLE = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_COMBO_BOX,
    pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_SLIDER, pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_TABLE,
    pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_TREE, pyatspi.ROLE_LIST, pyatspi.ROLE_MENU, pyatspi.ROLE_TOGGLE_BUTTON,
    pyatspi.ROLE_MENU_ITEM,
}
# The parts inside these belong to the control and are not walked.
WHOLE = {pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_TREE, pyatspi.ROLE_LIST, pyatspi.ROLE_COMBO_BOX,
         pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_MENU, pyatspi.ROLE_MENU_ITEM}

faults = []
events = []


def texts(section):
    """The keys of one section of the language file."""
    found, current = {}, None
    with open(LANGUAGE_FILE, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith("["):
                current = line.strip("[]")
            elif "=" in line and current == section:
                key, value = line.split("=", 1)
                found[key.strip()] = value.strip()
    return found


def plain(caption):
    return re.sub(r"&(.)", r"\1", caption)


def mnemonic(caption):
    match = re.search(r"&([^&])", caption)
    return match.group(1).lower() if match else None


MAIN, OPTIONS, GENERAL = texts("MainForm"), texts("OptionsForm"), texts("General")


def walk(node, depth=0):
    yield node
    if depth > 40 or node.getRole() in WHOLE:
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def note(text):
    print(text, file=sys.stderr, flush=True)


def labels_of(node):
    """The names of the controls a node is labelled by."""
    found = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            found += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return found


def check_list(node, what):
    """A drop-down list says what it chooses, by its name and by the controls that label it, not
    by the items it offers or the text typed into it."""
    items = set()
    for i in range(node.childCount):
        popup = node.getChildAtIndex(i)
        for j in range(popup.childCount if popup is not None else 0):
            item = popup.getChildAtIndex(j)
            if item is not None:
                items.add(item.name)
    labels = labels_of(node)
    note(f"{what}: the list '{node.name}' is labelled by {labels} and offers {sorted(items)}")
    if node.name in items:
        faults.append(f"{what}: a list is named '{node.name}', after one of its items")
    if not any(labels):
        faults.append(f"{what}: the list '{node.name}' is labelled by nothing")
    return " ".join(labels)


def check_names(window, what):
    controls = [n for n in walk(window) if n is not window and n.getRole() in ACTIONABLE
                and n.getState().contains(pyatspi.STATE_SHOWING)]
    names = [n.name for n in controls]
    note(f"{what}: {len(names)} controls named {names}")
    for name in names:
        if not name:
            faults.append(f"{what}: an actionable control has no name ({names})")
    for name in sorted(set(n for n in names if names.count(n) > 1)):
        faults.append(f"{what}: '{name}' names {names.count(name)} controls")
    # Orca reads a list by the controls that label it, before and in place of its name.
    said = [check_list(node, what) for node in controls if node.getRole() == pyatspi.ROLE_COMBO_BOX]
    for label in sorted(set(s for s in said if said.count(s) > 1)):
        faults.append(f"{what}: {said.count(label)} lists are labelled by '{label}'")


def app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        a = desktop.getChildAtIndex(i)
        if a is not None and a.name and "chimeron" in a.name.lower():
            return a
    return None


def window(role, name=None):
    a = app()
    if a is None:
        return None
    for i in range(a.childCount):
        w = a.getChildAtIndex(i)
        if w is not None and w.getRole() == role and (name is None or w.name == name) \
                and w.getState().contains(pyatspi.STATE_SHOWING):
            return w
    return None


def pump():
    context = GLib.main_context_default()
    while context.pending():
        context.iteration(False)


def wait_for(find, seconds, what):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        pump()
        found = find()
        if found is not None:
            return found
        time.sleep(0.2)
    faults.append(f"{what} did not appear")
    return None


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "150", *keys], check=True)


def check_alarm_window():
    alert = wait_for(lambda: window(pyatspi.ROLE_ALERT), 90, "the alarm window (an alert)")
    if alert is None:
        return
    # Announced: a screen reader hears of the alert itself as it opens, before any key.
    wait_for(lambda: next((e for e in events if e[1] == pyatspi.ROLE_ALERT), None), 10,
             "an event from the alarm window as it opened")
    if alert.name != OPTIONS.get("CBGraphic1", "Alarm"):
        faults.append(f"alarm window: named '{alert.name}', not after its kind")
    description = alert.description or ""
    note(f"alarm window: an alert named '{alert.name}', described '{description}'; events {events[:6]}")
    labels = [n.name for n in walk(alert) if n.getRole() == pyatspi.ROLE_LABEL and n.name]
    said = [label for label in labels if label in description]
    if ALARM_TEXT not in description or len(said) < 3:
        faults.append(f"alarm window: the description '{description}' lacks the text or date, time and day ({labels})")
    readable = [n for n in walk(alert) if "Text" in pyatspi.listInterfaces(n)
                and ALARM_TEXT in n.queryText().getText(0, -1)]
    if not readable:
        faults.append("alarm window: the alarm's text cannot be read")
    check_names(alert, "alarm window")
    ok = [n for n in walk(alert) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == plain(GENERAL.get("BtnOK", "OK"))]
    if not ok:
        faults.append("alarm window: no button named OK")
        return
    ok[0].queryAction().doAction(0)
    wait_for(lambda: None if window(pyatspi.ROLE_ALERT) else True, 20, "the alarm window's closing")


def check_main_window():
    subprocess.run([CHIMERON, "--show"], check=True, timeout=30)
    main = wait_for(lambda: window(pyatspi.ROLE_FRAME, "Chimeron"), 30, "the main window")
    if main is None:
        return
    check_names(main, "main window")
    lists = [n for n in walk(main) if n.getRole() in (pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE)]
    if not lists or lists[0].name != MAIN.get("ListViewName"):
        faults.append(f"main window: the alarm list is not named '{MAIN.get('ListViewName')}'")
    else:
        table = lists[0].queryTable()
        cell = table.getAccessibleAt(0, 0).name if table.nRows else ""
        note(f"main window: the first row says '{cell}'")
        for word in (MAIN["GroupRepeat"], MAIN["RepeatD"], MAIN["RowActive"]):
            if word not in cell:
                faults.append(f"main window: the row '{cell}' does not say '{word}'")
    bars = [n for n in walk(main) if n.getRole() == pyatspi.ROLE_STATUS_BAR]
    if not bars or not bars[0].name:
        faults.append("main window: the status bar says nothing")
    subprocess.run(["xdotool", "search", "--name", "^Chimeron$", "windowactivate", "--sync"], check=False)


def main_window_active():
    main = window(pyatspi.ROLE_FRAME, "Chimeron")
    return main if main is not None and main.getState().contains(pyatspi.STATE_ACTIVE) else None


def check_dialog(menu_key, item_key, title, what):
    # Keys sent before the main window has the focus go elsewhere.
    if wait_for(main_window_active, 30, f"the main window's focus before the {what}") is None:
        return
    key(f"alt+{menu_key}")
    time.sleep(0.5)
    key(item_key)
    dialog = wait_for(lambda: window(pyatspi.ROLE_DIALOG, title), 30, f"the {what} (Alt+{menu_key}, {item_key})")
    if dialog is None:
        key("Escape")
        return
    # Each page's controls show only while its tab is chosen; the pages are the layers of a pane,
    # in the order of the tabs.
    tabs = [n for n in walk(dialog) if n.getRole() == pyatspi.ROLE_PAGE_TAB]
    panes = [n for n in walk(dialog) if n.getRole() == pyatspi.ROLE_LAYERED_PANE]
    pages = [panes[0].getChildAtIndex(i) for i in range(panes[0].childCount)] if panes else []
    if len(pages) != len(tabs):
        faults.append(f"{what}: {len(tabs)} page tabs for {len(pages)} pages")
    if not tabs:
        check_names(dialog, what)
    for shown, tab in zip(pages if len(pages) == len(tabs) else [], tabs):
        tab.queryAction().doAction(0)
        wait_for(lambda: True if all(page.getState().contains(pyatspi.STATE_SHOWING) == (page == shown)
                                     for page in pages) else None, 20, f"the {what}'s page '{tab.name}'")
        check_names(dialog, f"{what}, page '{tab.name}'")
    key("Escape")
    wait_for(lambda: None if window(pyatspi.ROLE_DIALOG, title) else True, 20, f"the {what}'s closing")


def listen(event):
    try:
        events.append((event.type, event.source.getRole()))
    except Exception:
        pass


def main():
    try:
        pyatspi.Registry.getDesktop(0).childCount
    except Exception as error:
        print(f"SKIP: the AT-SPI registry does not answer: {error}", file=sys.stderr)
        return 77
    for kind in ("window:activate", "window:create", "object:state-changed:showing", "focus:"):
        pyatspi.Registry.registerEventListener(listen, kind)
    print("ready", flush=True)
    check_alarm_window()
    check_main_window()
    check_dialog(mnemonic(MAIN["MenuProgram"]), mnemonic(MAIN["MenuProgramOptions"]),
                 plain(OPTIONS.get("Caption", "Options")), "options dialog")
    check_dialog(mnemonic(MAIN["MenuHelp"]), mnemonic(MAIN["MenuHelpAboutProgram"]),
                 plain(texts("AboutForm").get("Caption", "About Program")), "about box")
    for fault in faults:
        print("FAIL:", fault, file=sys.stderr)
    return 1 if faults else 0


sys.exit(main())
