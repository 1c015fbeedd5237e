# SPDX-License-Identifier: MIT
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
