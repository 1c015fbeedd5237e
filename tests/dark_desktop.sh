#!/bin/sh
# SPDX-License-Identifier: MIT
# The page headings as a player sees them, on a GTK desktop's dark theme (Adwaita dark, through
# Qt's GTK platform theme) and with the default colours: the heading of the About page, in
# front at the start, and of the Paths page, each taken from a screenshot of the real window.
# On the dark page their text stands out at 4.5:1 at least, as WCAG asks of text; with the
# default colours it is exactly black.
#   dark_desktop.sh PROGRAM   (run under tests/x-server)
set -eu
program=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
# shellcheck source=tests/xwindows.sh
. "$(dirname "$0")/xwindows.sh"

work=$(mktemp -d)
wm="" launcher=""
cleanup() {
    for process in $launcher $wm; do kill "$process" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
start_window_manager

# The colour of the page around the heading (the one most of the heading's box shows) and the
# heading's own (the one that stands out most from it), and their contrast, as WCAG defines it.
heading_colours() {
    convert "$1" -crop 80x28+30+8 +repage -depth 8 txt:- | /usr/bin/python3 -c '
import re, sys
from collections import Counter
pixels = Counter(tuple(int(c) for c in m.groups()) for m in
                 (re.search(r"\((\d+),(\d+),(\d+)", line) for line in sys.stdin) if m)
def luminance(rgb):
    linear = [c / 255 / 12.92 if c / 255 <= 0.04045 else ((c / 255 + 0.055) / 1.055) ** 2.4
              for c in rgb]
    return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]
def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)
page = pixels.most_common(1)[0][0]
text = max(pixels, key=lambda rgb: contrast(rgb, page))
print("page #%02x%02x%02x text #%02x%02x%02x contrast %.2f" % (*page, *text, contrast(page, text)))
'
}
# Starts the launcher in the environment given, and prints what each heading shows.
headings_in() {
    env "$@" "$program" &
    launcher=$!
    wait_for_windows "$launcher" 1
    window=$(windows_of "$launcher")
    activate "$window"
    sleep 1
    import -window "$window" "$work/about.png"
    # The Paths tab, at the top of the tabs on the left.
    xdotool mousemove --window "$window" 10 20 click 1
    sleep 1
    import -window "$window" "$work/paths.png"
    kill "$launcher"
    wait "$launcher" 2>/dev/null || true
    launcher=""
    for page in about paths; do echo "$page $(heading_colours "$work/$page.png")"; done
}

dark=$(headings_in QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark)
echo "$dark"
echo "$dark" | while read -r page _ colour _ text _ contrast; do
    # The theme took: the page is dark.
    case $colour in '#'[0-5]?[0-5]?[0-5]?) ;; *) fail "the $page page is $colour, not dark" ;; esac
    awk -v c="$contrast" 'BEGIN { exit !(c >= 4.5) }' \
        || fail "on the dark $page page the heading is $text on $colour: $contrast:1"
done
light=$(headings_in QT_QPA_PLATFORMTHEME= GTK_THEME=)
echo "$light"
echo "$light" | while read -r page _ colour _ text _ contrast; do
    [ "$text" = "#000000" ] || fail "with the default colours the $page heading is $text on $colour"
done
echo "dark desktop: all checks passed"
