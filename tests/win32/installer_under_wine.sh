#!/bin/bash
# SPDX-License-Identifier: MIT
# The installer under the real Wine, run silently as a player's software tool runs it: without
# an administrator, it puts the same files as the zip into the user's own programs folder, a
# Start-menu entry, and an entry in the list of installed programs; the uninstaller that entry
# names removes all of it, and leaves a file of the user's in that folder where it was. On
# Windows 7, older than the program needs, it installs nothing and fails.
#   installer_under_wine.sh INSTALLER ZIP   (run by CTest, with the Wine of the build tree;
#                                           SKELDRUM_VERSION in the environment)
set -euo pipefail
installer=$1
zip=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

: "${SKELDRUM_VERSION:?}"

work=$(mktemp -d "$TMPDIR/installer.XXXXXX")
# The prefix is left as Windows 10, which the other tests expect, whatever happens here.
windows_version() { wine winecfg -v "$1" </dev/null >/dev/null 2>&1; }
trap 'windows_version win10; rm -rf "$work"' EXIT
(cd "$work" && cmake -E tar xf "$zip") || fail "the zip does not unpack"
unpacked=$work/$(basename "$zip" .zip)

# The user's folders, as Windows names them, in Unix terms.
unix_path() { winepath -u "$(wine cmd /c echo "$1" | tr -d '\r')" 2>/dev/null; }
folder=$(unix_path '%LOCALAPPDATA%')/Programs/Skeldrum
shortcut=$(unix_path '%APPDATA%')/Microsoft/Windows/Start\ Menu/Programs/Skeldrum.lnk
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Skeldrum'
registered() { wine reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z]* *//p"; }
[ ! -e "$folder" ] || fail "$folder is there before the installation"

# The same installer on Windows 7: told so, and nothing written.
windows_version win7 || fail "the prefix cannot be made Windows 7"
status=0
wine "$installer" /S || status=$?
windows_version win10 || fail "the prefix cannot be made Windows 10 again"
[ "$status" -ne 0 ] || fail "the installer succeeded on Windows 7"
[ ! -e "$folder" ] || fail "the installer on Windows 7 made $folder"
[ ! -e "$shortcut" ] || fail "the installer on Windows 7 made a Start-menu entry"
[ -z "$(registered DisplayName)" ] || fail "the installer on Windows 7 made an uninstall entry"

wine "$installer" /S || fail "the installer ended with status $?"
(cd "$unpacked" && find . -type f | sort) >"$work/expected"
(cd "$folder" && find . -type f ! -name uninstall.exe | sort) >"$work/installed"
diff -u "$work/expected" "$work/installed" || fail "the installer put other files than the zip's"
cmp -s "$unpacked/skeldrum.exe" "$folder/skeldrum.exe" || fail "the installed program is not the zip's"
[ -f "$folder/uninstall.exe" ] || fail "no uninstaller"
[ -f "$shortcut" ] || fail "no Start-menu entry"
[ "$(registered DisplayName)" = Skeldrum ] || fail "not in the list of installed programs"
[ "$(registered DisplayVersion)" = "$SKELDRUM_VERSION" ] || fail "the list of installed programs names no version"
uninstall=$(registered QuietUninstallString)
[ -n "$uninstall" ] || fail "no quiet uninstall command"

# A file of the user's own, which the uninstaller must leave.
echo "my notes" >"$folder/notes.txt"
# The uninstaller copies itself away and runs from there, so it ends before its work is done.
wine "$folder/uninstall.exe" /S || fail "the uninstaller ended with status $?"
for _ in $(seq 100); do
    [ ! -e "$folder/skeldrum.exe" ] && [ -z "$(registered DisplayName)" ] && break
    sleep 0.1
done
remaining=$(cd "$folder" && find . -type f | sort)
[ "$remaining" = ./notes.txt ] || fail "the uninstaller left or took: $remaining"
[ ! -e "$shortcut" ] || fail "the Start-menu entry is still there"
[ -z "$(registered DisplayName)" ] || fail "still in the list of installed programs"

# Without the user's file, nothing of it stays behind.
rm "$folder/notes.txt"
wine "$installer" /S || fail "the second installation ended with status $?"
wine "$folder/uninstall.exe" /S || fail "the uninstaller ended with status $?"
for _ in $(seq 100); do
    [ ! -e "$folder" ] && break
    sleep 0.1
done
[ ! -e "$folder" ] || fail "the uninstaller left $folder"
echo "installer under Wine: all checks passed"
