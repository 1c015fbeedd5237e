#!/bin/sh
# SPDX-License-Identifier: MIT
# The downloads built twice from two clones of the same commit, as two people would build them,
# must be the same bytes: the Debian package (make package), or the Windows zip and installer
# (make windows-package, with the Qt kit given, the second time from a copy of it elsewhere).
# The two builds differ in the folder (the second's deeper, with spaces in its names), in time
# (one after the other, minutes apart), in TZ, LC_ALL and umask, and, where this runs as root,
# in the user and the host name. What differs is shown by diffoscope.
#   reproducible_check.sh SOURCE_DIR package
#   reproducible_check.sh SOURCE_DIR windows KIT
set -eu
source_dir=$1
what=$2
kit=${3:-}
fail() { echo "FAIL: $*" >&2; exit 1; }

[ -d "$source_dir/.git" ] || { echo "SKIP: the sources are no git checkout to clone"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
commit=$(git -C "$source_dir" rev-parse HEAD)
first=$work/first
second="$work/second build/of the same sources"
mkdir -p "$first" "$(dirname "$second")"
for clone in "$first" "$second"; do
    git clone -q --no-hardlinks "$source_dir" "$clone/src"
    git -C "$clone/src" checkout -q "$commit"
done

# The second as another user and on another host, where that can be had: nobody, with a home
# of its own, in a namespace with a host name of its own.
as_other=""
if [ "$(id -u)" -eq 0 ] && command -v unshare >/dev/null && command -v setpriv >/dev/null \
    && unshare --uts true 2>/dev/null; then
    mkdir -p "$work/home"
    chown -R nobody:nogroup "$work/home" "$work/second build"
    as_other=yes
fi

# Builds in the clone given, with the rest of the arguments run there; the second one as the
# other user, where there is one.
build() {
    clone=$1
    shift
    if [ "$clone" = "$second" ] && [ -n "$as_other" ]; then
        # shellcheck disable=SC2016 # the inner shell's own arguments
        unshare --uts sh -c 'hostname rebuild-host && exec setpriv --reuid=nobody \
            --regid=nogroup --clear-groups env HOME="$0" "$@"' "$work/home" "$@"
    else
        "$@"
    fi
}

case $what in
package)
    (cd "$first/src" && umask 022 && TZ=UTC LC_ALL=C build "$first" make package) \
        >"$work/first.log" 2>&1 || { tail -n 30 "$work/first.log" >&2; fail "the first build"; }
    (cd "$second/src" && umask 002 && TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 \
        build "$second" make package) >"$work/second.log" 2>&1 \
        || { tail -n 30 "$work/second.log" >&2; fail "the second build"; }
    files="build-package/skeldrum_1.0_amd64.deb"
    sums=build-package/SHA256SUMS
    ;;
windows)
    [ -f "$kit/.complete" ] || fail "no Qt kit at $kit"
    # The same kit, in a folder of the second build's own.
    cp -a "$kit" "$work/second build/qt kit"
    [ -z "$as_other" ] || chown -R nobody:nogroup "$work/second build/qt kit"
    for clone in "$first" "$second"; do
        if [ "$clone" = "$first" ]; then
            zone=UTC locale=C mask=022 qt=$kit
        else
            zone=Pacific/Kiritimati locale=C.UTF-8 mask=002 qt="$work/second build/qt kit"
        fi
        # shellcheck disable=SC2016 # the inner shell's own argument
        (cd "$clone/src" && umask $mask && TZ=$zone LC_ALL=$locale build "$clone" sh -c \
            'cmake --preset windows -DSKELDRUM_QT_WINDOWS="$0" >/dev/null \
             && cmake --build --preset windows --target windows_package' "$qt") \
            >"$clone.log" 2>&1 || { tail -n 30 "$clone.log" >&2; fail "the build in $clone"; }
    done
    files="build-windows/skeldrum-1.0-windows-x86_64.zip build-windows/skeldrum-1.0-windows-x86_64-setup.exe"
    sums=build-windows/SHA256SUMS
    ;;
*)
    echo "usage: reproducible_check.sh SOURCE_DIR package|windows [KIT]" >&2
    exit 2
    ;;
esac

status=0
for file in $files; do
    if ! cmp -s "$first/src/$file" "$second/src/$file"; then
        echo "FAIL: $file differs between the two builds:" >&2
        timeout 600 diffoscope --text - "$first/src/$file" "$second/src/$file" 2>&1 | head -n 200 >&2 \
            || true
        status=1
    fi
done
[ "$status" -eq 0 ] || exit 1
cmp -s "$first/src/$sums" "$second/src/$sums" || fail "$sums differs"
(cd "$(dirname "$first/src/$sums")" && sha256sum --quiet -c SHA256SUMS) || fail "$sums is not right"
echo "PASS: $files the same bytes from two builds${as_other:+, the second as another user on another host}"
