#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Drags files from the file manager's rows onto the launcher's path fields, both found through
# their accessibility trees, the pointer and keys driven through the X server: a file dragged
# onto a field puts its path there; dragged with Shift held, when the file manager offers only to
# move it, it is refused, as are two files dragged at once; the files always stay where they are.
#   file_manager_drop.py FILE_MANAGER_PID LAUNCHER_PID FOLDER
import os
import sys
import time

import pyatspi

from desktop import activate, application, text_of, walk, window_of, xdotool

manager_pid, launcher_pid, folder = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
failures = []


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def centre(accessible):
    extents = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return extents.x + extents.width // 2, extents.y + extents.height // 2


def row(name):
    for _ in range(100):
        for accessible in walk(manager):
            if accessible.getRole() == pyatspi.ROLE_TABLE_CELL and accessible.name == name:
                return accessible
        time.sleep(0.1)
    fail(f"the file manager shows no row {name!r}")


def drag(rows, field, shift=False):
    """Presses on the first row (the others selected before with Ctrl), moves onto the field in
    steps, and lets go there."""
    xdotool("mousemove", *centre(rows[0]), "click", "1")
    for other in rows[1:]:
        xdotool("mousemove", *centre(other), "keydown", "ctrl", "click", "1", "keyup", "ctrl")
    # Not so soon that the press makes a double-click, which would open the file.
    time.sleep(1)
    start = centre(rows[0])
    xdotool("mousemove", *start, "mousedown", "1")
    if shift:
        xdotool("keydown", "shift")
    end = centre(field)
    steps = 25
    for step in range(1, steps + 1):
        xdotool("mousemove", start[0] + (end[0] - start[0]) * step // steps,
                start[1] + (end[1] - start[1]) * step // steps)
        time.sleep(0.03)
    time.sleep(0.3)
    xdotool("mouseup", "1")
    if shift:
        xdotool("keyup", "shift")
    time.sleep(1)


manager = application(manager_pid)
launcher = application(launcher_pid)
# Side by side: the file manager on the left, the launcher to its right.
files_window = window_of(manager_pid, "--name", os.path.basename(folder))
launcher_window = window_of(launcher_pid, "--name", "Skeldrum v1.0")
if not files_window or not launcher_window:
    fail("the file manager's window or the launcher's never showed")
xdotool("windowmove", "--sync", files_window, 0, 0)
xdotool("windowmove", "--sync", launcher_window, 700, 100)
# The Paths tab, at the top of the tabs on the left.
activate(launcher_window)
xdotool("mousemove", "--window", launcher_window, 10, 20, "click", "1")
fields = {f.name: f for f in walk(launcher) if f.getRole() == pyatspi.ROLE_TEXT}
program_field, level_field = fields["Jazz2 exe file"], fields["Level file"]
activate(files_window)

game = os.path.join(folder, "jazz2.exe")
level = os.path.join(folder, "castle.j2l")
drag([row("castle.j2l")], level_field)
for _ in range(50):
    if text_of(level_field) == level:
        break
    time.sleep(0.1)
if text_of(level_field) != level:
    failures.append(f"a file dragged onto the level field left it holding {text_of(level_field)!r}")
drag([row("jazz2.exe")], program_field, shift=True)
if text_of(program_field) != "":
    failures.append(f"a file dragged to be moved only was taken: {text_of(program_field)!r}")
drag([row("jazz2.exe"), row("castle.j2l")], level_field)
if text_of(level_field) != level:
    failures.append(f"two files dragged at once were taken: {text_of(level_field)!r}")
for path in (game, level):
    if not os.path.exists(path):
        failures.append(f"{path} is gone from the file manager's folder")
for failure in failures:
    print("FAIL:", failure)
if failures:
    sys.exit(1)
print("file manager drop: a file taken, a move-only drag and two files refused, files in place")
