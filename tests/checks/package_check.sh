#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the Debian package from a build tree and checks it as Debian and the software centres
# do: lintian finds no error or warning; the unpacked files pass AppStream's validation, and a
# catalog composed from them lists the launcher; the desktop entry is valid. And what it holds:
# the program in /usr/games, its desktop entry, metainfo, icon, manual page, copyright and
# changelog, under /usr and nowhere else; the changelog and the metainfo naming this version as
# their newest; dependencies computed from the program, plus the headings' font; and no trace
# of the build tree in the program; its files dated with SOURCE_DATE_EPOCH, or the commit's time
# by git. An installation from source under umask 002 that no one else may change.
#   package_check.sh BUILD_TREE
set -eu
tree=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
id=org.example.skeldrum

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$tree" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$out"/*.deb)

files=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
for wanted in ./usr/games/skeldrum ./usr/share/applications/$id.desktop \
    ./usr/share/metainfo/$id.metainfo.xml ./usr/share/icons/hicolor/scalable/apps/$id.svg \
    ./usr/share/man/man6/skeldrum.6.gz ./usr/share/doc/skeldrum/copyright \
    ./usr/share/doc/skeldrum/changelog.gz; do
    echo "$files" | grep -qx "$wanted" || fail "the package lacks $wanted"
done
outside=$(echo "$files" | grep -v '^\./usr/' | grep -vx '\./' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"

depends=$(dpkg-deb -f "$deb" Depends)
echo "$depends" | grep -q 'fonts-liberation' || fail "no dependency on fonts-liberation: $depends"
echo "$depends" | grep -q 'libqt6widgets6' || fail "dependencies not computed from the program: $depends"
dpkg-deb -f "$deb" Recommends | grep -q 'qt6-wayland' || fail "qt6-wayland is not recommended"

# Every tag lintian finds at warning level or above fails; the rest are shown.
lintian --pedantic --info --tag-display-limit 0 "$deb" >"$out/lintian.log" 2>&1 || true
cat "$out/lintian.log"
if grep -E '^[EW]: ' "$out/lintian.log"; then
    fail "lintian"
fi

root=$out/root
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "desktop entry"
appstreamcli validate-tree --pedantic --no-net "$root" || fail "AppStream validation"
appstreamcli compose --no-net --origin=skeldrum --result-root="$out/catalog" "$root" ||
    fail "AppStream compose"
catalog=$out/catalog/usr/share/swcatalog/xml/skeldrum.xml.gz
zcat "$catalog" | grep -q "<id>$id</id>" || fail "the composed catalog does not list $id"
zcat "$catalog" | grep -q '<icon type="cached"' || fail "the composed catalog has no icon"

# The changelog and the metainfo name this version as their newest, and the manual page names it.
version=$(dpkg-deb -f "$deb" Version)
newest=$(zcat "$root/usr/share/doc/skeldrum/changelog.gz" | head -n 1)
case $newest in
"skeldrum ($version) "*) ;;
*) fail "the changelog's newest entry is not $version: $newest" ;;
esac
# Its newest entry names the commit the package was built from, where the sources are a
# checkout.
source=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$tree/CMakeCache.txt")
if [ -d "$source/.git" ]; then
    commit=$(git -C "$source" log -1 --format=%h --abbrev=7)
    [ -z "$(git -C "$source" status --porcelain --untracked-files=no)" ] || commit="$commit+changes"
    zcat "$root/usr/share/doc/skeldrum/changelog.gz" | sed '/^ -- /q' \
        | grep -qF "  * Built from commit $commit of the sources." \
        || fail "the changelog's newest entry does not name commit $commit"
fi
# Every member is dated with SOURCE_DATE_EPOCH where it is set, and otherwise with the time
# git gives the commit; and a package made with SOURCE_DATE_EPOCH set is dated so.
member_dates() {
    dpkg-deb --fsys-tarfile "$1" | TZ=UTC0 tar -t -v --full-time --numeric-owner \
        | awk '{ print $4 "T" $5 }' | sort -u
}
utc() { TZ=UTC0 date -d "@$1" +%Y-%m-%dT%H:%M:%S; }
if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
    expected=$(utc "$SOURCE_DATE_EPOCH")
elif git -C "$source" rev-parse --git-dir >/dev/null 2>&1; then
    expected=$(utc "$(git -C "$source" log -1 --format=%ct)")
else
    expected=""
fi
if [ -n "$expected" ]; then
    dated=$(member_dates "$deb")
    [ "$dated" = "$expected" ] || fail "the package's files are dated $dated, not $expected"
fi
(cd "$tree" && SOURCE_DATE_EPOCH=1000000000 cpack -G DEB -B "$out/dated" >"$out/cpack-dated.log" 2>&1) \
    || { cat "$out/cpack-dated.log" >&2; fail "cpack with SOURCE_DATE_EPOCH"; }
dated=$(member_dates "$(ls "$out"/dated/*.deb)")
[ "$dated" = "$(utc 1000000000)" ] || fail "with SOURCE_DATE_EPOCH=1000000000, dated $dated"

grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/$id.metainfo.xml" ||
    fail "the metainfo has no release $version"
zcat "$root/usr/share/man/man6/skeldrum.6.gz" | grep -q "^\.TH SKELDRUM 6 [^ ]* \"Skeldrum $version\"" ||
    fail "the manual page does not name version $version"

if readelf -d "$root/usr/games/skeldrum" | grep -qE 'RPATH|RUNPATH'; then
    fail "the program keeps a library path of the build"
fi
if strings "$root/usr/games/skeldrum" | grep -qF "$(cd "$tree" && pwd)"; then
    fail "the program names the build tree"
fi
# An installation from source, by an administrator whose umask lets the group write (002, as
# where every user has a group of their own), leaves nothing that others may change: the
# program that every player starts, and the folders it lies in.
installed=$out/installed
(umask 002 && cmake --install "$tree" --prefix "$installed" >"$out/install.log" 2>&1) ||
    { cat "$out/install.log" >&2; fail "cmake --install"; }
open=$(find "$installed" -mindepth 1 -perm /022)
[ -z "$open" ] || fail "under umask 002, an installation that others may change: $open"

echo "package: $(basename "$deb") passes lintian and AppStream; depends on $depends"
