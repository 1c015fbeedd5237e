#!/bin/bash
# SPDX-License-Identifier: MIT
# The Windows download as a player uses it: the zip unpacked, and its skeldrum.exe run under the
# real Wine on the X server, driven through that server with keys and clicks.
# - The folder holds the program, its README and licences; the program imports only DLLs that
#   Windows itself has, and names itself and shows its icon to Explorer.
# - The window: its caption, and (asked of Windows) a system menu and close box, no minimise or
#   maximise box, a fixed size, a client area of 245 x 290 in the middle of the screen.
# - Enter at start (Run has the focus) with empty paths: the exact box, each time, and closed by
#   an Enter right after the one that opened it; Escape leaves the window open.
# - The About page in front: the heading's question, answered Yes, No, Escape and by the close
#   box, the exchange again by Enter alone, each box answered right after it showed, and the
#   how-to text's message.
# - The Paths page filled with keys on a Hungarian keyboard: a Windows stand-in game in a folder
#   whose name holds a space and letters outside ASCII; the level chosen in Windows' own open
#   dialog, in a folder with a space, a second browse cancelled, and a third opened with Alt+Down
#   and cancelled. The game gets exactly its arguments and starts in the level's folder; a trap
#   program, where an unquoted path would lead, never runs.
# - The close box ends the launcher with status 0, and the game it started runs on.
# Every message box takes the keyboard by itself; its text is read as a player can copy it:
# Ctrl+C, through the X clipboard.
#   launcher_under_wine.sh ZIP PROBE GAME OBJDUMP   (run by CTest, on the X server of x-session,
#                                                    with the Wine of the build tree)
set -euo pipefail
zip=$1
probe=$2
game=$3
objdump=$4
fail() { echo "FAIL: $*" >&2; exit 1; }
# shellcheck source=tests/xwindows.sh
. "$(dirname "$0")/../xwindows.sh"
[ -n "${DISPLAY:-}" ] || fail "no X server: run the Windows tests under tests/windows/x-session"

work=$(mktemp -d "$TMPDIR/launcher.XXXXXX")
launcher=""
cleanup() {
    [ -z "$launcher" ] || kill "$launcher" 2>/dev/null || true
    setxkbmap us || true
    rm -rf "$work"
}
trap cleanup EXIT
windows_path() { winepath -w "$1" 2>/dev/null; }

# Unpacked as Explorer would: one folder, holding everything.
(cd "$work" && cmake -E tar xf "$zip") || fail "the zip does not unpack"
folder=$work/$(basename "$zip" .zip)
for file in skeldrum.exe README.txt LICENSE.txt Qt-NOTICE.txt licenses/LGPL-3.0-only.txt \
    licenses/GPL-3.0-only.txt; do
    [ -f "$folder/$file" ] || fail "the zip has no $file"
done
exe=$folder/skeldrum.exe
# Every DLL it imports is one of the system's own, as a fresh Wine prefix holds them, or an
# API set (api-ms-win-*), which the system's loader maps onto its own DLLs.
system32=$WINEPREFIX/drive_c/windows/system32
for dll in $("$objdump" -p "$exe" | sed -n 's/^\s*DLL Name: //p'); do
    case $dll in api-ms-win-*) continue ;; esac
    [ -n "$(find "$system32" -maxdepth 1 -iname "$dll" -print -quit)" ] \
        || fail "skeldrum.exe needs $dll, which Windows does not have"
done
# Fails unless each FACT is a line of what the probe REPORTED of WHAT.
expect_facts() {
    local what=$1 reported=$2
    shift 2
    for fact; do
        grep -qx "$fact" <<<"$reported" || fail "$what: '$fact' missing from: $reported"
    done
}
# What Explorer shows of the file.
facts=$(wine "$probe" file "$(windows_path "$exe")" | tr -d '\r') || fail "no version information"
expect_facts "the program file" "$facts" "ProductName Skeldrum" "ProductVersion 1.0" \
    "OriginalFilename skeldrum.exe" "icons 16 20 24 32 40 48 64 256"

# What the keys given copy to the clipboard; they are pressed again until the program has
# put something there.
copied() {
    printf 'none' | xclip -selection clipboard
    local text=none
    for _ in $(seq 50); do
        xdotool key "$@"
        sleep 0.1
        text=$(xclip -o -selection clipboard 2>/dev/null | tr -d '\r') || true
        [ "$text" != none ] && break
    done
    printf '%s' "$text"
}
# The launcher's windows: its main window and any message box carry its caption.
windows() { xdotool search --onlyvisible --name '^Skeldrum v1\.0$' 2>/dev/null || true; }
wait_for_windows() {
    for _ in $(seq 150); do
        [ "$(windows | wc -l)" -eq "$1" ] && return 0
        sleep 0.1
    done
    fail "$2: expected $1 windows, found $(windows | wc -l)"
}
# The box open other than the one given, once it has taken the keyboard by itself, in box;
# waited for without a key pressed.
taken_box() {
    wait_for_windows 2 "$2"
    for _ in $(seq 50); do
        box=$(windows | grep -vx -e "$window" -e "${1:-none}" || true)
        [ -n "$box" ] && [ "$(xdotool getactivewindow 2>/dev/null || true)" = "$box" ] && return 0
        sleep 0.1
    done
    fail "$2: no box took the keyboard"
}
# The one box open; fails unless it becomes the active window by itself, has the launcher's
# caption, and shows exactly the given buttons (as one line, "Yes No") and lines of text.
expect_box() {
    what=$1
    local buttons=$2
    shift 2
    # It takes the keyboard by itself, as the player's next key goes to it.
    taken_box none "$what"
    local text
    text=$(copied ctrl+c)
    # Qt copies a box as its caption, its text and its buttons, each under a dashed line.
    local caption shown shown_buttons expected
    caption=$(awk '/^-+$/ { part++; next } part == 1' <<<"$text")
    shown=$(awk '/^-+$/ { part++; next } part == 2' <<<"$text")
    shown_buttons=$(awk '/^-+$/ { part++; next } part == 3' <<<"$text" | tr -d '&' | xargs)
    expected=$(printf '%s\n' "$@")
    [ "$caption" = "Skeldrum v1.0" ] || fail "$what: the box's caption is '$caption'"
    [ "$shown" = "$expected" ] || fail "$what: the box showed '$shown', expected '$expected'"
    [ "$shown_buttons" = "$buttons" ] || fail "$what: the box's buttons are '$shown_buttons'"
}
# Answers the open box with a key, and waits until it is gone (another may follow at once).
answer() {
    xdotool key "$1"
    for _ in $(seq 100); do
        windows | grep -qx "$box" || return 0
        sleep 0.1
    done
    fail "$what: the box answered with $1 stayed open"
}
# No box opens within a second.
expect_no_box() {
    sleep 1
    [ "$(windows | wc -l)" -eq 1 ] || fail "$1: a box opened"
}

# A player with a Hungarian keyboard, which has the letters of the game's folder; Wine takes
# the layout as it starts.
setxkbmap hu
reports=$work/reports
mkdir "$reports"
# Started in a folder of levels, as from a shortcut there; the open dialog starts in it.
levels="$work/Level folder"
mkdir "$levels"
(cd "$levels" && FAKE_GAME_REPORT_DIR=$(windows_path "$reports") FAKE_GAME_STAY_MS=3000 \
    exec wine "$exe") &
launcher=$!
wait_for_windows 1 "the launcher's start"
window=$(windows)

window_facts=$(wine "$probe" window "Skeldrum v1.0" | tr -d '\r') || fail "Windows knows no such window"
expect_facts "the window" "$window_facts" "sysmenu 1" "minimizebox 0" "maximizebox 0" "sizable 0" \
    "client 245 290"
read -r _ across down < <(grep '^offcentre ' <<<"$window_facts")
if [ "${across#-}" -gt 1 ] || [ "${down#-}" -gt 1 ]; then
    fail "the window is not centred: $window_facts"
fi

# A player's quick second Enter, pressed as soon as the box that the first opened has taken the
# keyboard, closes it; no other box comes of either. The first one's release can reach the
# window behind the box while the box is on its way, and Qt drops it there: with a filter that
# watched Qt's key events the second Enter was then taken for a repeat, in about one try of
# three here, so it is tried six times.
for try in 1 2 3 4 5 6; do
    activate "$window"
    xdotool key Return
    what="Enter at start, try $try"
    taken_box none "$what"
    answer Return
    expect_no_box "Enter right after the box opened, try $try"
done

# Run has the focus: Enter is Run, with both paths empty; and again once the box is answered.
activate "$window"
xdotool key Return
expect_box "Enter at start" OK "Jazz2 exe path is empty."
answer Escape
activate "$window"
xdotool key Return
expect_box "Enter once the box is answered" OK "Jazz2 exe path is empty."
answer Return
activate "$window"
xdotool key Escape
expect_no_box "Escape on the window"

# The About page is in front: its heading's question and the how-to text's message.
question=("Yes No" "This program made in Hungary." "" "Do you like this small program?")
heading() { xdotool mousemove --window "$window" 75 25 click --repeat 2 --delay 80 1; }
heading
expect_box "the heading double-clicked" "${question[@]}"
answer Return
expect_box "the question answered Yes" OK ":-]"
answer Return
expect_box "after the smile" OK "A secret message for the future:" \
    "4A617A7A5F4A61636B7261626269745F464F5245564552"
answer Return
expect_no_box "after the secret message"
# The same exchange by Enter alone, each box answered as soon as it took the keyboard, with no
# other key between: three boxes in turn, then none.
activate "$window"
heading
taken_box none "the heading double-clicked"
for what in "the question answered Yes" "the smile closed"; do
    answered=$box
    xdotool key Return
    taken_box "$answered" "$what"
done
what="the message"
answer Return
expect_no_box "the message closed"
for no in alt+n Escape; do
    activate "$window"
    heading
    expect_box "the heading double-clicked" "${question[@]}"
    answer "$no"
    expect_box "the question answered with $no" OK ":-["
    answer Return
    expect_no_box "after the frown"
done
activate "$window"
heading
expect_box "the heading double-clicked" "${question[@]}"
# The box's close box, through the window manager.
answer alt+F4
expect_no_box "the question closed by its close box"
activate "$window"
xdotool mousemove --window "$window" 120 170 click 1
expect_box "the how-to text clicked" OK "Some question?" "Write for me." \
    "Sorry for my bad English."
answer Return

# A game in a folder whose name has a space and letters outside ASCII; without quotes, Windows
# would start C:\Játék.exe first.
games=$WINEPREFIX/drive_c
mkdir -p "$games/Játék mappa"
cp "$game" "$games/Játék mappa/jazz2.exe"
cp "$game" "$games/Játék.exe"
# Types text as the Hungarian layout has it: a backslash is AltGr+Q.
type_text() {
    local rest=$1 part
    while :; do
        part=${rest%%\\*}
        [ -z "$part" ] || xdotool type "$part"
        [ "$part" != "$rest" ] || break
        xdotool keydown ISO_Level3_Shift key q keyup ISO_Level3_Shift
        rest=${rest#*\\}
    done
}
# Clicks the field at X,Y and types TEXT into it; fails unless the field then holds it.
fill_field() {
    xdotool mousemove --window "$window" "$1" "$2" click 1
    type_text "$3"
    expect_field "$@"
}
# Fails unless the field at X,Y holds TEXT, as copied from it.
expect_field() {
    xdotool mousemove --window "$window" "$1" "$2" click 1
    local text
    text=$(copied ctrl+a ctrl+c)
    [ "$text" = "$3" ] || fail "the field at $1,$2 holds '$text', not '$3'"
}
activate "$window"
# The Paths tab, at the top of the tabs on the left; then each field, clicked and typed into.
xdotool mousemove --window "$window" 10 20 click 1
sleep 0.5
fill_field 130 55 'C:\Játék mappa\jazz2.exe'
fill_field 130 82 'C:\levels\typed.j2l'

# The level browsed for in Windows' own open dialog (its browse button lies right of the field):
# a file name typed into the dialog and confirmed replaces the field's text with its whole
# path, and moves the launcher into its folder, where the game then starts; a browse cancelled
# with Escape changes nothing.
# Opens the dialog (a window with no caption), answers it by running the command given, and
# waits until it has closed.
browse_level() {
    open_level_dialog
    local active=""
    for _ in $(seq 100); do
        active=$(xdotool getactivewindow 2>/dev/null || true)
        [ -n "$active" ] && [ "$active" != "$window" ] && [ -z "$(xdotool getwindowname "$active")" ] \
            && break
        active=""
        sleep 0.1
    done
    [ -n "$active" ] || fail "the browse button opened no dialog"
    "$@"
    for _ in $(seq 100); do
        xwininfo -id "$active" 2>/dev/null | grep -q IsViewable || { activate "$window"; return 0; }
        sleep 0.1
    done
    fail "the dialog stayed open"
}
# The dialog's name field starts with the field's file name, typed over here.
confirm_level() { xdotool key ctrl+a type 'my level.j2l' && xdotool key Return; }
level=$(windows_path "$levels")'\my level.j2l'
open_level_dialog() { xdotool mousemove --window "$window" 220 82 click 1; }
browse_level confirm_level
expect_field 130 82 "$level"
browse_level xdotool key Escape
expect_field 130 82 "$level"
# From the keyboard: Alt+Down in the field opens the same dialog.
open_level_dialog() { xdotool mousemove --window "$window" 130 82 click 1 key alt+Down; }
browse_level xdotool key Escape
expect_field 130 82 "$level"
xdotool key Return
for _ in $(seq 150); do
    [ -n "$(find "$reports" -name '*.report' -print -quit)" ] && break
    sleep 0.1
done
sleep 1
report_files=("$reports"/*.report)
[ -f "${report_files[0]}" ] || fail "Run with both paths typed started no game"
[ "${#report_files[@]}" -eq 1 ] || fail "Run started ${#report_files[@]} games"
unhex() { printf '%b' "$(printf '%s' "$1" | sed 's/../\\x&/g')"; }
arguments=()
module=""
started_in=""
while read -r key value; do
    case $key in
    arg) arguments+=("$(unhex "$value")") ;;
    module) module=$(unhex "$value") ;;
    cwd) started_in=$(unhex "$value") ;;
    esac
done <"${report_files[0]}"
[ "$module" = 'C:\Játék mappa\jazz2.exe' ] || fail "the program started was '$module'"
[ "$started_in" = "$(windows_path "$levels")" ] || fail "the game started in '$started_in', not in the level's folder"
expected=('C:\Játék mappa\jazz2.exe' "$level" -record -battle -easy)
if [ "${arguments[*]}" != "${expected[*]}" ] || [ "${#arguments[@]}" -ne "${#expected[@]}" ]; then
    fail "the game got $(printf '[%s] ' "${arguments[@]}")"
fi

# The close box ends the launcher, cleanly; the game, still running, finishes on its own.
activate "$window"
xdotool key alt+F4
for _ in $(seq 100); do
    kill -0 "$launcher" 2>/dev/null || break
    sleep 0.1
done
status=0
wait "$launcher" || status=$?
launcher=""
[ "$status" -eq 0 ] || fail "the launcher closed by its close box ended with status $status"
ended=${report_files[0]%.report}.ended
[ ! -e "$ended" ] || fail "the game had ended before the launcher closed"
for _ in $(seq 100); do
    [ -e "$ended" ] && break
    sleep 0.1
done
[ -e "$ended" ] || fail "the game did not run on once the launcher had closed"
echo "launcher under Wine: all checks passed"
