# SPDX-License-Identifier: MIT
# shellcheck shell=sh
# What the tests of the real program on an X server share; sourced, after the script has
# defined fail().

# Makes the window the active one, as a click on it would, and waits until the window manager
# says it is; keys typed then (through XTEST, as a keyboard types them) go to it.
activate() {
    for _ in $(seq 100); do
        [ "$(xdotool getactivewindow 2>/dev/null || true)" = "$1" ] && return 0
        xdotool windowactivate "$1" 2>/dev/null || true
        sleep 0.1
    done
    fail "window $1 never became active"
}

# Starts the window manager, sets wm to its process, and waits until it manages the screen, so
# that the windows shown next are placed and activated as on a desktop.
start_window_manager() {
    wm_log=$(mktemp)
    openbox >"$wm_log" 2>&1 &
    # shellcheck disable=SC2034 # the caller's to end
    wm=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' \
            && { rm -f "$wm_log"; return 0; }
        sleep 0.1
    done
    fail "the window manager did not start: $(cat "$wm_log")"
}

# The visible windows of a process, as the window manager sees them: the launcher's main window,
# and a message box or dialog while one is open.
windows_of() {
    xdotool search --all --onlyvisible --pid "$1" --classname '^skeldrum$' 2>/dev/null || true
}
# Waits until a process has the given number of visible windows.
wait_for_windows() {
    for _ in $(seq 100); do
        [ "$(windows_of "$1" | wc -l)" -eq "$2" ] && return 0
        sleep 0.1
    done
    fail "expected $2 windows of the launcher $1, found $(windows_of "$1" | wc -l)"
}

# Starts the accessibility bus of the session, sets bus to its process, and waits until it
# answers; a program joins it only when it is there as the program starts.
start_accessibility_bus() {
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    # shellcheck disable=SC2034 # the caller's to end
    bus=$!
    for _ in $(seq 100); do
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
            org.a11y.Bus.GetAddress >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    fail "the accessibility bus did not start"
}
