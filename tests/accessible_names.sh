#!/bin/sh
# SPDX-License-Identifier: MIT
# The real program on an X server, with a window manager and an accessibility bus of its own,
# read as a screen reader reads it (accessible_names.py).
#   accessible_names.sh PROGRAM   (run under tests/x-server and dbus-run-session)
set -eu
program=$1
here=$(dirname "$0")
fail() { echo "FAIL: $*" >&2; exit 1; }
# shellcheck source=tests/xwindows.sh
. "$here/xwindows.sh"

launcher=""
wm="" bus=""
trap 'kill $launcher $bus $wm 2>/dev/null || true' EXIT
start_window_manager
# Qt joins the accessibility bus only when it is there as the program starts.
start_accessibility_bus

# Without a desktop that asks for it, Qt leaves its accessibility off.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" &
launcher=$!
/usr/bin/python3 "$here/accessible_names.py" "$launcher"
