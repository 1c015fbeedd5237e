#!/bin/sh
# SPDX-License-Identifier: MIT
# The real program under an X server and a window manager: two starts give two independent
# windows, tied to the program's desktop entry, each in the middle of the screen, as is the
# message box that Run with no paths shows, again for each tap of Enter, and closed by an Enter
# right after the one that opened it; the About page's boxes each answered by one Enter in
# turn; the close box (Alt+F4 through the window manager) and the Close button each end their
# program, cleanly, and leave the other running. Started with its standard descriptors closed,
# it opens them on /dev/null before anything else can take their numbers; started with
# standard error on a pipe nobody reads, a warning of Qt's does not end it. Enter held down
# through the X server starts one game, not one per repeat, and opens one message box that its
# repeats do not answer.
#   program_windows.sh PROGRAM FAKE_GAME   (run under tests/x-server)
set -eu
program=$1
fake_game=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
# shellcheck source=tests/xwindows.sh
. "$(dirname "$0")/xwindows.sh"

wm=""
first=""
second=""
other=""
reports=$(mktemp -d)
cleanup() {
    for process in $wm $first $second $other; do kill "$process" 2>/dev/null || true; done
    rm -rf "$reports"
}
trap cleanup EXIT
start_window_manager

# Fails unless the window's client area stands in the middle of the screen, to the pixel, within
# two seconds of its showing (the window manager places a window as it maps it).
check_centred() {
    field() { echo "$1" | sed -n "s/^ *$2: *//p"; }
    screen=$(xwininfo -root)
    for _ in $(seq 20); do
        geometry=$(xwininfo -id "$1")
        x=$(field "$geometry" 'Absolute upper-left X')
        y=$(field "$geometry" 'Absolute upper-left Y')
        width=$(field "$geometry" Width)
        height=$(field "$geometry" Height)
        across=$((2 * x + width - $(field "$screen" Width)))
        down=$((2 * y + height - $(field "$screen" Height)))
        [ "${across#-}" -le 1 ] && [ "${down#-}" -le 1 ] && return 0
        sleep 0.1
    done
    fail "$2 at $x,$y, $width x $height, is not in the middle of the screen"
}
# Waits for a process to end and fails unless it ended with status 0.
wait_for_exit() {
    for _ in $(seq 100); do
        kill -0 "$1" 2>/dev/null || { wait "$1" || fail "$2 ended with status $?"; return 0; }
        sleep 0.1
    done
    fail "$2 did not end"
}

"$program" &
first=$!
wait_for_windows "$first" 1
first_window=$(windows_of "$first")
"$program" &
second=$!
wait_for_windows "$second" 1
second_window=$(windows_of "$second")

for window in $first_window $second_window; do
    [ "$(xdotool getwindowname "$window")" = "Skeldrum v1.0" ] || fail "window caption"
    xprop -id "$window" WM_CLASS | grep -q '"skeldrum", "skeldrum"' || fail "window class"
    check_centred "$window" "the launcher's window"
done


# The close box of the first window, through the window manager's Alt+F4.
activate "$first_window"
xdotool key alt+F4
wait_for_exit "$first" "the launcher closed by its close box"
first=""

# Run with both paths empty: the box that says so, answered with Enter (through XTEST, to the
# box the window manager made active). Run lies at 136,248 and is 88 x 30.
activate "$second_window"
xdotool mousemove --window "$second_window" 180 263 click 1
wait_for_windows "$second" 2
box=$(windows_of "$second" | grep -v "^$second_window\$")
check_centred "$box" "the message box"
activate "$box"
xdotool key Return
wait_for_windows "$second" 1
# A player's quick second Enter: the box that the first opened takes the keyboard by itself,
# and an Enter 0.3 s later closes it, though the first one's release went to the window behind
# the box; no other box comes of either.
# Fails unless the process shows no more than its main window a second later.
expect_no_box() {
    sleep 1
    [ "$(windows_of "$1" | wc -l)" -eq 1 ] || fail "$2: a box is open"
}
activate "$second_window"
xdotool key Return
wait_for_windows "$second" 2
sleep 0.3
xdotool key Return
wait_for_windows "$second" 1
expect_no_box "$second" "after Enter closed the box"
# The About page is in front: its heading double-clicked asks a question, answered Yes with
# Enter; each box that follows, closed with Enter 0.3 s after it shows, gives way to the next,
# a window of its own: the smile, then the message, then none.
# Waits for a box of the process other than the one given, and prints it.
next_box() {
    for _ in $(seq 100); do
        found=$(windows_of "$1" | grep -vx -e "$2" -e "$3" || true)
        [ -n "$found" ] && { echo "$found"; return 0; }
        sleep 0.1
    done
    fail "no box followed $4"
}
activate "$second_window"
xdotool mousemove --window "$second_window" 75 25 click --repeat 2 --delay 80 1
question=$(next_box "$second" "$second_window" none "the heading's double-click")
sleep 0.3
xdotool key Return
smile=$(next_box "$second" "$second_window" "$question" "the question answered Yes")
sleep 0.3
xdotool key Return
message=$(next_box "$second" "$second_window" "$smile" "the smile")
sleep 0.3
xdotool key Return
wait_for_windows "$second" 1
expect_no_box "$second" "after the message"
[ "$message" != "$question" ] || fail "the question came again"
# Enter tapped on Run opens the box; once Escape has answered it, the next tap opens it again,
# though the tap's release reached the window behind the box.
for _ in 1 2; do
    activate "$second_window"
    xdotool key Return
    wait_for_windows "$second" 2
    box=$(windows_of "$second" | grep -v "^$second_window\$")
    activate "$box"
    xdotool key Escape
    wait_for_windows "$second" 1
done
# Enter held on Run opens the same box once, and the repeats of that Enter do not answer it.
activate "$second_window"
xdotool keydown Return
sleep 2
xdotool keyup Return
sleep 0.5
wait_for_windows "$second" 2
box=$(windows_of "$second" | grep -v "^$second_window\$")
activate "$box"
xdotool key Return
wait_for_windows "$second" 1

# The Close button of the second, clicked with the mouse (it lies at 40,248 and is 75 x 30).
activate "$second_window"
xdotool mousemove --window "$second_window" 77 263 click 1
wait_for_exit "$second" "the launcher closed by its Close button"
second=""

"$program" <&- >&- 2>&- &
first=$!
wait_for_windows "$first" 1
for descriptor in 0 1 2; do
    target=$(readlink "/proc/$first/fd/$descriptor" || true)
    [ "$target" = /dev/null ] || fail "descriptor $descriptor of a launcher started without it: '$target'"
done

# A pipe whose only reader is gone: writing to it fails with EPIPE, or raises SIGPIPE.
fifo=$(mktemp -u)
mkfifo "$fifo"
# shellcheck disable=SC2094 # read only so that opening it does not wait, then closed
exec 4<>"$fifo" 5>"$fifo" 4<&-
rm "$fifo"
# An unknown style makes Qt warn on standard error as it starts.
QT_STYLE_OVERRIDE=no-such-style "$program" 2>&5 &
second=$!
exec 5>&-
wait_for_windows "$second" 1
sleep 0.5
kill -0 "$second" 2>/dev/null || fail "the launcher ended when its standard error was a pipe nobody reads"
kill "$first" "$second"
first=""
second=""

# Enter held down for two seconds, as a player's keyboard holds it: the X server repeats it as a
# release and a press each time, which Qt does not always flag as a repeat. The fake game writes
# a report for each start.
games() { find "$reports" -name '*.report' | wc -l; }
# Waits for the games expected (a start is slow on a loaded machine), then a second more for
# any that should not come, and fails unless the games started add up to the count.
expect_games() {
    for _ in $(seq 100); do
        [ "$(games)" -ge "$1" ] && break
        sleep 0.1
    done
    sleep 1
    [ "$(games)" -eq "$1" ] || fail "$2: $(games) games started in all, expected $1"
}
hold_return() {
    xdotool keydown Return
    sleep 2
    xdotool keyup Return
}
FAKE_GAME_REPORT_DIR=$reports "$program" &
first=$!
wait_for_windows "$first" 1
first_window=$(windows_of "$first")
activate "$first_window"
# The Paths tab, at the top of the tabs on the left; then each field, clicked and typed into.
xdotool mousemove --window "$first_window" 10 20 click 1
xdotool mousemove --window "$first_window" 130 55 click 1 type "$fake_game"
xdotool mousemove --window "$first_window" 130 82 click 1 type "my level.j2l"
hold_return
expect_games 1 "Enter held on a path field"
# Tab leads from the level field to Run.
xdotool key Tab
hold_return
expect_games 2 "Enter held on the Run button"
xdotool key Return
sleep 1
xdotool key Return
expect_games 4 "two presses of Enter a second apart"
# Held while another program takes the keyboard, and released there: the launcher never sees
# the release, and the next press, back in the launcher, still starts a game.
# (xmessage names no process of its own to X, so its window is found by its name.)
xmessage -name other "another program" &
other=$!
other_window=""
for _ in $(seq 100); do
    other_window=$(xdotool search --onlyvisible --classname "^other$" 2>/dev/null | head -n 1 || true)
    [ -n "$other_window" ] && break
    sleep 0.1
done
[ -n "$other_window" ] || fail "the other program's window never showed"
activate "$first_window"
xdotool keydown Return
activate "$other_window"
xdotool keyup Return
activate "$first_window"
xdotool key Return
expect_games 6 "Enter released in another program, then pressed again"
echo "program windows: all checks passed"
