#!/bin/sh
# SPDX-License-Identifier: MIT
# The real program with a real screen reader listening to the keyboard (Orca, headless, its
# speech written to its debug log instead of spoken), keys typed through the X server: an
# Enter 0.5 s after the one that opened a box closes it, and two Runs by Enter 0.5 s apart
# start two games. While a screen reader listens, Qt holds each key event back for it and
# posts a copy later, without the system's timestamp. The path fields tell how to browse.
#   screen_reader.sh PROGRAM FAKE_GAME   (run under tests/x-server and dbus-run-session)
set -eu
program=$1
fake_game=$2
# A failure says what the screen reader said last, which tells where the keys went.
fail() {
    echo "FAIL: $*" >&2
    [ -z "${log:-}" ] || grep "SPEECH OUTPUT" "$log" | tail -n 8 >&2 || true
    exit 1
}
# shellcheck source=tests/xwindows.sh
. "$(dirname "$0")/xwindows.sh"

# Orca runs once for each user: one already running (a developer's own) is left alone, and the
# test skipped.
if pgrep -u "$(id -u)" -x orca >/dev/null; then
    echo "SKIP: a screen reader of this user is running already"
    exit 77
fi
work=$(mktemp -d)
wm="" bus="" reader="" launcher=""
# The screen reader, a child of script's shell, and what it started.
reader_processes() {
    for parent in $reader $(pgrep -P "$reader" 2>/dev/null || true); do
        pgrep -P "$parent" 2>/dev/null || true
    done
}
cleanup() {
    readers=$(reader_processes)
    for process in $launcher $readers $reader $bus $wm; do kill "$process" 2>/dev/null || true; done
    # Gone before the next run asks whether one is running.
    for _ in $(seq 50); do
        pgrep -u "$(id -u)" -x orca >/dev/null || break
        sleep 0.1
    done
    rm -rf "$work"
}
trap cleanup EXIT
start_window_manager
start_accessibility_bus
# Settings of its own, so that no one's preferences change what it does; what it would say
# goes to its log as SPEECH OUTPUT lines. It writes a log file in blocks, but a terminal line by
# line: its log is a terminal of script's, which writes each line to the file as it comes.
log=$work/orca.log
mkdir "$work/orca"
script -f -q -c "orca -u '$work/orca' -d speech -d braille --debug-file /dev/tty" "$log" \
    </dev/null >/dev/null 2>&1 &
reader=$!
for _ in $(seq 300); do
    grep -q "Startup complete" "$log" 2>/dev/null && break
    kill -0 "$reader" 2>/dev/null || fail "the screen reader did not start: $(cat "$log")"
    sleep 0.1
done
grep -q "Startup complete" "$log" || fail "the screen reader did not get ready"
# What it has said so far containing the text given, counted.
said() { grep "SPEECH OUTPUT" "$log" | grep -c -F "$1" || true; }

# Waits until the screen reader has said the text given as often as expected.
wait_until_said() {
    for _ in $(seq 300); do
        [ "$(said "$1")" -ge "$2" ] && return 0
        sleep 0.1
    done
    fail "the screen reader said '$1' $(said "$1") times, not $2"
}

reports=$work/reports
mkdir "$reports"
FAKE_GAME_REPORT_DIR=$reports "$program" &
launcher=$!
wait_for_windows "$launcher" 1
window=$(windows_of "$launcher")
activate "$window"
wait_until_said "Run Jazz2 push button" 1

# Run has the focus, the paths are empty: Enter opens the box, read out, and an Enter 0.5 s
# later closes it.
xdotool key Return
wait_for_windows "$launcher" 2
wait_until_said "Jazz2 exe path is empty." 1
sleep 0.5
xdotool key Return
wait_for_windows "$launcher" 1
sleep 1
[ "$(windows_of "$launcher" | wc -l)" -eq 1 ] || fail "a box opened again after Enter closed it"
[ "$(said "Jazz2 exe path is empty.")" -eq 1 ] || fail "the box was read out more than once"

# The Paths tab, at the top of the tabs on the left; each field, clicked and typed into. The
# field tells how to browse from it.
xdotool mousemove --window "$window" 10 20 click 1
xdotool mousemove --window "$window" 130 55 click 1
wait_until_said "Press Alt+Down or F4 to browse" 1
xdotool type "$fake_game"
xdotool mousemove --window "$window" 130 82 click 1
xdotool type "castle.j2l"
games() { find "$reports" -name '*.report' | wc -l; }
xdotool key Return
sleep 0.5
xdotool key Return
for _ in $(seq 200); do
    [ "$(games)" -ge 2 ] && break
    sleep 0.1
done
sleep 1
[ "$(games)" -eq 2 ] || fail "two Runs by Enter 0.5 s apart started $(games) games"
[ "$(windows_of "$launcher" | wc -l)" -eq 1 ] || fail "a box opened when the games started"
echo "screen reader: all checks passed"
