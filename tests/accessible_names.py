#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Reads the running launcher's accessibility tree over AT-SPI, as a screen reader does, and
# fails unless every control that can take the focus has a name, each path field is named by
# its caption and labelled by it, and each browse button says what it browses for. Each path
# field's description names the keys that browse from it, and those keys, typed through the X
# server, open the open dialog with the field's filter; Escape closes it, the field unchanged.
#   accessible_names.py PID
import sys
import time

import pyatspi

from desktop import activate, application as find_application, describe, text_of, walk, \
    window_of, xdotool

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def related(accessible, relation_type):
    names = []
    for relation in accessible.getRelationSet():
        if relation.getRelationType() == relation_type:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


application = find_application(int(sys.argv[1]))
everything = list(walk(application))
focusable = [a for a in everything if a.getState().contains(pyatspi.STATE_FOCUSABLE)]
check(len(focusable) >= 15, f"only {len(focusable)} focusable controls: {list(map(describe, focusable))}")
for accessible in focusable:
    check(accessible.name.strip() != "", f"a focusable control has no name: {describe(accessible)}")

fields = [a for a in everything if a.getRole() == pyatspi.ROLE_TEXT]
check([f.name for f in fields] == ["Jazz2 exe file", "Level file"],
      f"the path fields are named {[f.name for f in fields]}")
for field in fields:
    check(related(field, pyatspi.RELATION_LABELLED_BY) == [field.name],
          f"{describe(field)} is labelled by {related(field, pyatspi.RELATION_LABELLED_BY)}")

buttons = sorted(a.name for a in everything if a.getRole() == pyatspi.ROLE_PUSH_BUTTON)
for name in ("Browse for Jazz2 exe file", "Browse for Jazz2 level file", "Run Jazz2", "Close"):
    check(name in buttons, f"no button named {name!r} among {buttons}")


def wait_for(what, found, seconds=10):
    for _ in range(seconds * 10):
        result = found()
        if result:
            return result
        time.sleep(0.1)
    failures.append(f"{what} never happened")
    return None


def open_dialogs():
    return [a for a in walk(application) if a.getRole() == pyatspi.ROLE_DIALOG and a.name == "Open"]


for field in fields:
    check("Alt+Down" in field.description,
          f"{describe(field)} does not say how to browse: {field.description!r}")

# The Paths page, its tab clicked at the top of the tabs on the left, and each field given the
# focus and typed into; then browsed from with Alt+Down.
window = window_of(sys.argv[1], "--classname", "^skeldrum$")
if not window or not activate(window):
    sys.exit("FAIL: the launcher's window never showed, or never became active")
xdotool("mousemove", "--window", window, "10", "20", "click", "1")
filters = {"Jazz2 exe file": "Jazz2 exe file (jazz2.exe)",
           "Level file": "Jazz2 level file (*.j2l)"}
for field in fields:
    if not wait_for(f"{describe(field)} taking the focus", field.queryComponent().grabFocus):
        continue
    typed = f"typed into {field.name}"
    xdotool("type", typed)
    wait_for(f"{describe(field)} holding what was typed", lambda: text_of(field) == typed)
    xdotool("key", "alt+Down")
    dialog = wait_for(f"Alt+Down on {describe(field)} opening the dialog", open_dialogs)
    if not dialog:
        continue
    shown = [a.name for a in walk(dialog[0]) if a.getRole() == pyatspi.ROLE_COMBO_BOX]
    check(filters[field.name] in shown,
          f"the dialog from {describe(field)} shows {shown}, not {filters[field.name]!r}")
    xdotool("key", "Escape")
    wait_for(f"Escape closing the dialog from {describe(field)}", lambda: not open_dialogs())
    check(text_of(field) == typed,
          f"{describe(field)} holds {text_of(field)!r} after the dialog, not {typed!r}")

for failure in failures:
    print("FAIL:", failure)
if failures:
    sys.exit(1)
print(f"accessible names: {len(focusable)} focusable controls, all named; both fields browse"
      " with Alt+Down")
