#!/bin/sh
# SPDX-License-Identifier: MIT
# Files dragged from a real file manager (pcmanfm, in its detailed list) onto the real window's
# path fields, with the pointer moved in steps through the X server as a hand moves it
# (file_manager_drop.py).
#   file_manager_drop.sh PROGRAM   (run under tests/x-server and dbus-run-session)
set -eu
program=$1
here=$(dirname "$0")
fail() { echo "FAIL: $*" >&2; exit 1; }
# shellcheck source=tests/xwindows.sh
. "$here/xwindows.sh"

work=$(mktemp -d)
wm="" bus="" manager="" launcher=""
cleanup() {
    for process in $launcher $manager $bus $wm; do kill "$process" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
start_window_manager
start_accessibility_bus

# A home of its own, whose file manager shows folders as a detailed list; a folder of games.
mkdir -p "$work/home/.config/pcmanfm/default" "$work/Jazz games"
printf '[ui]\nview_mode=list\n' >"$work/home/.config/pcmanfm/default/pcmanfm.conf"
: >"$work/Jazz games/jazz2.exe"
: >"$work/Jazz games/castle.j2l"
# The file manager is GTK 2, whose rows reach AT-SPI through its bridge module.
HOME=$work/home GTK_MODULES=gail:atk-bridge pcmanfm --new-win "$work/Jazz games" \
    >"$work/pcmanfm.log" 2>&1 &
manager=$!
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" &
launcher=$!
/usr/bin/python3 "$here/file_manager_drop.py" "$manager" "$launcher" "$work/Jazz games"
