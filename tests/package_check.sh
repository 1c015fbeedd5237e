#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the Debian package from a build tree and checks what it holds: the program, the
# desktop entry and the metainfo, under /usr and nowhere else; dependencies computed from the
# program, plus the headings' font; and no trace of the build tree in the program.
#   package_check.sh BUILD_TREE
set -eu
tree=$1
fail() { echo "FAIL: $*" >&2; exit 1; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$tree" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$out"/*.deb)

files=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
for wanted in ./usr/bin/skeldrum ./usr/share/applications/skeldrum.desktop \
    ./usr/share/metainfo/skeldrum.metainfo.xml; do
    echo "$files" | grep -qx "$wanted" || fail "the package lacks $wanted"
done
outside=$(echo "$files" | grep -v '^\./usr/' | grep -vx '\./' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"

depends=$(dpkg-deb -f "$deb" Depends)
echo "$depends" | grep -q 'fonts-liberation' || fail "no dependency on fonts-liberation: $depends"
echo "$depends" | grep -q 'libqt6widgets6' || fail "dependencies not computed from the program: $depends"

dpkg-deb -x "$deb" "$out/root"
if readelf -d "$out/root/usr/bin/skeldrum" | grep -qE 'RPATH|RUNPATH'; then
    fail "the program keeps a library path of the build"
fi
if strings "$out/root/usr/bin/skeldrum" | grep -qF "$(cd "$tree" && pwd)"; then
    fail "the program names the build tree"
fi
echo "package: $(basename "$deb") holds what it should; depends on $depends"
