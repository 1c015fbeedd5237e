#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Reads the running launcher's accessibility tree over AT-SPI, as a screen reader does, and
# fails unless every control that can take the focus has a name, each path field is named by
# its caption and labelled by it, and each browse button says what it browses for.
#   accessible_names.py PID
import sys
import time

import pyatspi

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def find_application(pid):
    # The launcher registers with the accessibility bus shortly after its window shows.
    for _ in range(100):
        for application in pyatspi.Registry.getDesktop(0):
            if application is not None and application.get_process_id() == pid:
                return application
        time.sleep(0.1)
    sys.exit(f"FAIL: no application of process {pid} on the accessibility bus")


def walk(accessible):
    yield accessible
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is not None:
            yield from walk(child)


def describe(accessible):
    return f"[{accessible.getRoleName()}] {accessible.name!r}"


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

for failure in failures:
    print("FAIL:", failure)
if failures:
    sys.exit(1)
print(f"accessible names: {len(focusable)} focusable controls, all named")
