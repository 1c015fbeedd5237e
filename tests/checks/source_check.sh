#!/bin/sh
# SPDX-License-Identifier: MIT
# The sources as the project keeps them: C and C++ in the form .clang-format gives it, and shell
# scripts that shellcheck finds nothing in.
#   source_check.sh SOURCE_DIR format|shell
set -eu
cd "$1"
fail() { echo "FAIL: $*" >&2; exit 1; }

# The tree's own files, not the build trees'.
files() {
    find . \( -path './build*' -o -path ./.git \) -prune -o -type f "$@" -print | sort
}

case $2 in
format)
    sources=$(files \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \))
    [ -n "$sources" ] || fail "no C or C++ sources found"
    # shellcheck disable=SC2086 # the file names hold no spaces
    clang-format --dry-run -Werror $sources || fail "not formatted as .clang-format says"
    ;;
shell)
    # Scripts by their first line, whatever their names.
    scripts=$(files | while read -r file; do
        case $(head -n 1 "$file") in '#!/bin/sh'* | '#!/bin/bash'* | '#!/usr/bin/env bash'*)
            echo "$file" ;;
        esac
    done)
    [ -n "$scripts" ] || fail "no scripts found"
    # shellcheck disable=SC2086
    shellcheck -x $scripts || fail "shellcheck found the above"
    ;;
*)
    echo "usage: source_check.sh SOURCE_DIR format|shell" >&2
    exit 2
    ;;
esac
