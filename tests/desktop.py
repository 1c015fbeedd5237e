# SPDX-License-Identifier: MIT
# What the tests that read programs over AT-SPI and drive them through the X server share.
import subprocess
import sys
import time

import pyatspi


def xdotool(*arguments):
    """Runs xdotool with the arguments given, and returns what it printed."""
    return subprocess.run(["xdotool", *map(str, arguments)], check=True, capture_output=True,
                          text=True).stdout


def application(pid):
    """The accessible application of a process; it registers shortly after its window shows."""
    for _ in range(100):
        for candidate in pyatspi.Registry.getDesktop(0):
            if candidate is not None and candidate.get_process_id() == pid:
                return candidate
        time.sleep(0.1)
    sys.exit(f"FAIL: no application of process {pid} on the accessibility bus")


def walk(accessible):
    """The accessible and all below it."""
    yield accessible
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is not None:
            yield from walk(child)


def describe(accessible):
    return f"[{accessible.getRoleName()}] {accessible.name!r}"


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


def window_of(pid, *match):
    """The first visible window of the process that matches (xdotool search's options), or
    None; waits up to ten seconds for one."""
    for _ in range(100):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), *match],
                               capture_output=True, text=True).stdout.split()
        if found:
            return found[0]
        time.sleep(0.1)
    return None


def activate(window):
    """Makes the window the active one, as a click would, and waits until it is; false if it
    never became active."""
    for _ in range(100):
        subprocess.run(["xdotool", "windowactivate", window], capture_output=True)
        active = subprocess.run(["xdotool", "getactivewindow"], capture_output=True, text=True)
        if active.stdout.strip() == window:
            return True
        time.sleep(0.1)
    return False
