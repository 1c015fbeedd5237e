#!/bin/sh
# SPDX-License-Identifier: MIT
# scripts/install-deps while another package manager holds apt's and dpkg's locks, as
# unattended-upgrades does on a desktop: on an apt root of its own (APT_CONFIG, DPKG_ADMINDIR),
# where every package is missing and no source is known, with the locks held by a process of
# this test and by a real dpkg run. It says once that it waits, goes on when the locks are let
# go, and gives up with a clear line when they are held past its time, also where apt is set to
# wait by itself. And its other answers: without root or sudo, for a group it does not know, and
# for Wine's 32-bit part, by what the kernel runs.
#   install_deps_check.sh SOURCE_DIR
set -eu
source_dir=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: apt runs as root only"
    exit 77
fi

# The groups are those its case of groups knows, a new one among them.
groups=$(sed -n '/^packages_for()/,/^}/s/^    \([a-z][a-z-]*\))$/\1/p' "$source_dir/scripts/install-deps")
[ "$(echo "$groups" | wc -w)" -ge 8 ] || fail "the groups of install-deps not found: $groups"
# Its usage line names each of them.
usage=$(sed -n 's|^#   scripts/install-deps \([a-z|-]*\)\.\.\.$|\1|p' "$source_dir/scripts/install-deps")
[ "$(echo "$groups" | sort | tr '\n' ' ')" = "$(echo "$usage" | tr '|' '\n' | sort | tr '\n' ' ')" ] \
    || fail "the usage line names $usage, and the groups are $(echo "$groups" | tr '\n' ' ')"
# Every package a group names is one that Debian's archive has, as this machine's apt knows it
# (each is installed by the time the tests run, or found in apt's lists): a name mistyped would
# stop make run and make test on a fresh machine. A 32-bit package is only known where apt takes
# the i386 architecture.
# shellcheck disable=SC2086 # one word per group
listed=$("$source_dir/scripts/install-deps" --list $groups) || fail "--list failed: $listed"
for package in $listed; do
    case $package in
    *:i386) dpkg --print-foreign-architectures | grep -qx i386 || continue ;;
    esac
    apt-cache policy "$package" 2>/dev/null | grep -q 'Candidate: [^(]' \
        || fail "install-deps names $package, which this machine's apt does not know"
done
echo "PASS: every package install-deps names is in Debian's archive"

work=$(mktemp -d)
holder=""
# shellcheck disable=SC2317 # called by the trap
cleanup() {
    [ -z "$holder" ] || kill "$holder" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
root=$work/root
mkdir -p "$root/var/lib/dpkg" "$root/var/lib/apt/lists/partial" \
    "$root/var/cache/apt/archives/partial" "$root/etc/apt/apt.conf.d" \
    "$root/etc/apt/sources.list.d" "$root/etc/apt/preferences.d"
: >"$root/var/lib/dpkg/status"
: >"$root/etc/apt/sources.list"
printf 'Dir "%s/";\nDir::State::status "%s/var/lib/dpkg/status";\n' "$root" "$root" >"$work/apt.conf"
export APT_CONFIG="$work/apt.conf" DPKG_ADMINDIR="$root/var/lib/dpkg"

# Holds the locks that apt-get update and install take, as apt takes them (fcntl), for the
# seconds given, or with "dpkg" after the seconds only dpkg's, as a dpkg run holds them; says
# "held" once it has them. (The word of an earlier holder is gone first, or it could be read
# before the new holder has the locks.)
hold_locks() {
    locks="$root/var/lib/apt/lists/lock $root/var/lib/dpkg/lock-frontend $root/var/lib/dpkg/lock"
    [ "${2:-}" != dpkg ] || locks="$root/var/lib/dpkg/lock-frontend $root/var/lib/dpkg/lock"
    rm -f "$work/holder.out"
    # shellcheck disable=SC2086 # one word per lock
    python3 -c '
import fcntl, os, sys, time
held = []
for path in sys.argv[2:]:
    descriptor = os.open(path, os.O_RDWR | os.O_CREAT, 0o640)
    fcntl.lockf(descriptor, fcntl.LOCK_EX)
    held.append(descriptor)
print("held", flush=True)
time.sleep(float(sys.argv[1]))
' "$1" $locks >"$work/holder.out" &
    holder=$!
    until grep -q held "$work/holder.out" 2>/dev/null; do sleep 0.1; done
}
release_locks() {
    kill "$holder" 2>/dev/null || true
    wait "$holder" 2>/dev/null || true
    holder=""
}

# Held for 4 seconds: install-deps waits, says so once, and goes on. apt then finds no package
# in a root without sources, so install-deps fails, but not for the lock.
hold_locks 4
started=$(date +%s)
status=0
INSTALL_DEPS_LOCK_TIMEOUT=60 "$source_dir/scripts/install-deps" build >"$work/out" 2>&1 || status=$?
waited=$(($(date +%s) - started))
wait "$holder"
holder=""
[ "$(grep -c 'waiting for another package manager to finish' "$work/out")" -eq 1 ] \
    || fail "not told once that it waits: $(cat "$work/out")"
grep -q 'finish, 60 seconds at most' "$work/out" || fail "not told how long it waits: $(cat "$work/out")"
[ "$waited" -ge 3 ] || fail "it did not wait for the locks: $waited s"
grep -q 'Unable to locate package' "$work/out" || fail "apt did not go on: $(cat "$work/out")"
[ "$status" -ne 0 ] || fail "install-deps succeeded without packages"
if grep -q -E 'Could not get lock|still holds' "$work/out"; then
    fail "the lock was told as a failure: $(cat "$work/out")"
fi
# Nor is dpkg's word on each package it does not have: that is what install-deps finds out.
if grep -q 'dpkg-query' "$work/out"; then
    fail "dpkg-query's messages on missing packages were shown: $(cat "$work/out")"
fi

# Held by a real dpkg run, which holds dpkg's locks while a package's script runs: here one that
# says it has begun and takes 6 seconds. install-deps waits for it, says so once, and goes on.
mkdir -p "$work/holder/DEBIAN"
printf 'Package: skeldrum-lock-holder\nVersion: 1\nArchitecture: all\nMaintainer: Skeldrum tests <team@example.org>\nDescription: holds the locks\n' \
    >"$work/holder/DEBIAN/control"
# shellcheck disable=SC2016 # the script's own variable
printf '#!/bin/sh\n: >"$HOLDER_BEGUN"\nsleep 6\n' >"$work/holder/DEBIAN/preinst"
chmod 755 "$work/holder/DEBIAN/preinst"
dpkg-deb --root-owner-group -b "$work/holder" "$work/holder.deb" >/dev/null
HOLDER_BEGUN=$work/begun dpkg --instdir="$root" --admindir="$root/var/lib/dpkg" \
    --force-script-chrootless -i "$work/holder.deb" >"$work/dpkg.out" 2>&1 &
holder=$!
until [ -e "$work/begun" ]; do
    kill -0 "$holder" 2>/dev/null || fail "dpkg ended before its script ran: $(cat "$work/dpkg.out")"
    sleep 0.1
done
started=$(date +%s)
status=0
# With no time of the user's, the README's: ten minutes at most.
env -u INSTALL_DEPS_LOCK_TIMEOUT "$source_dir/scripts/install-deps" build >"$work/out" 2>&1 \
    || status=$?
waited=$(($(date +%s) - started))
wait "$holder" || fail "the dpkg run failed: $(cat "$work/dpkg.out")"
holder=""
[ "$(grep -c 'waiting for another package manager to finish' "$work/out")" -eq 1 ] \
    || fail "not told once that it waits for dpkg: $(cat "$work/out")"
grep -q 'finish, 600 seconds at most' "$work/out" \
    || fail "not told that it waits ten minutes at most: $(cat "$work/out")"
[ "$waited" -ge 4 ] || fail "it did not wait for the dpkg run: $waited s"
grep -q 'Unable to locate package' "$work/out" || fail "apt did not go on after dpkg: $(cat "$work/out")"

# Held past the time it waits: a clear line on standard error naming the holder, and no
# install. The holder's process number has a 0 and a 9 in it, the first and last of the digits,
# so that each must be read back.
until hold_locks 30 && case $holder in *0*9* | *9*0*) true ;; *) false ;; esac; do
    release_locks
done
started=$(date +%s)
status=0
INSTALL_DEPS_LOCK_TIMEOUT=3 "$source_dir/scripts/install-deps" build >"$work/out" 2>"$work/err" \
    || status=$?
waited=$(($(date +%s) - started))
[ "$status" -ne 0 ] || fail "install-deps succeeded while the locks were held"
if [ "$waited" -lt 3 ] || [ "$waited" -ge 20 ]; then
    fail "it gave up after $waited s, not after 3"
fi
grep -q "still holds apt's lock after 3 seconds (held by process $holder (python3))" "$work/err" \
    || fail "no clear line on the lock on standard error: $(cat "$work/out" "$work/err")"
[ "$(grep -c 'waiting for another package manager to finish' "$work/out")" -eq 1 ] \
    || fail "not told once that it waits: $(cat "$work/out")"

# The same, where apt cannot name the holder: it runs in a process namespace of its own, as in
# a container, and the holder outside it is "process 0" to apt. The clear line names no holder.
if unshare --pid --fork true 2>/dev/null; then
    status=0
    INSTALL_DEPS_LOCK_TIMEOUT=3 unshare --pid --fork "$source_dir/scripts/install-deps" build \
        >"$work/out" 2>&1 || status=$?
    [ "$status" -ne 0 ] || fail "install-deps succeeded while an unnamed holder held the locks"
    grep -q "still holds apt's lock after 3 seconds; try again" "$work/out" \
        || fail "no clear line on a lock whose holder apt does not name: $(cat "$work/out")"
else
    echo "SKIP: no process namespace here for a holder that apt cannot name"
fi
release_locks

# On a machine whose apt is set to wait for dpkg's lock itself, as administrators set it, while
# a dpkg run holds it: apt would wait silently for as long as that says. install-deps still says
# that it waits, and gives up after its own time.
printf 'DPkg::Lock::Timeout "600";\n' >>"$work/apt.conf"
hold_locks 30 dpkg
started=$(date +%s)
status=0
INSTALL_DEPS_LOCK_TIMEOUT=3 timeout 60 "$source_dir/scripts/install-deps" build >"$work/out" 2>&1 \
    || status=$?
waited=$(($(date +%s) - started))
[ "$status" -ne 0 ] || fail "install-deps succeeded while the locks were held"
if [ "$waited" -lt 3 ] || [ "$waited" -ge 20 ]; then
    fail "with apt's own lock timeout set, it gave up after $waited s, not after 3"
fi
[ "$(grep -c 'waiting for another package manager to finish' "$work/out")" -eq 1 ] \
    || fail "with apt's own lock timeout set, not told once that it waits: $(cat "$work/out")"
echo "PASS: install-deps waits for a held lock, says so once, and gives up with a clear line"

# A user who is not root, on a machine without sudo: it installs nothing, and says why on
# standard error. (As the user nobody, from a copy of the script in a folder open to it, with no
# sudo on its PATH.)
chmod 755 "$work"
mkdir "$work/bare"
ln -s "$(command -v id)" "$(command -v dpkg-query)" "$work/bare/"
cp "$source_dir/scripts/install-deps" "$work/install-deps"
status=0
setpriv --reuid=65534 --regid=65534 --clear-groups env PATH="$work/bare" "$work/install-deps" \
    build >"$work/out" 2>"$work/err" || status=$?
[ "$status" -ne 0 ] || fail "install-deps succeeded without root or sudo"
grep -q "missing and neither root nor sudo is at hand: cmake make" "$work/err" \
    || fail "not told on stderr that neither root nor sudo is at hand: $(cat "$work/out" "$work/err")"
echo "PASS: without root or sudo, install-deps says why it installs nothing"

# A group it does not know: it stops, and says so on standard error.
status=0
"$source_dir/scripts/install-deps" nonsense >"$work/out" 2>"$work/err" || status=$?
[ "$status" -ne 0 ] || fail "install-deps took a group it does not know"
grep -q "unknown group 'nonsense'" "$work/err" || fail "an unknown group not told: $(cat "$work/err")"
echo "PASS: an unknown group stops install-deps with a clear line"

# The fuzzer's group holds the compiler and runtime of the clang that tests/fuzz/run calls.
clang=$(grep -o 'clang++-[0-9]*' "$source_dir/tests/fuzz/run" | head -n 1)
version=${clang#clang++-}
for package in "clang-$version" "libclang-rt-$version-dev"; do
    "$source_dir/scripts/install-deps" --list fuzz | grep -qx "$package" \
        || fail "tests/fuzz/run calls $clang, and the fuzz group does not name $package"
done
echo "PASS: the fuzz group gives tests/fuzz/run its compiler"

# Whether this kernel runs 32-bit x86 programs, as one shows: the ELF format's smallest, which
# only exits, written byte by byte. Where it runs, install-deps asks apt for Wine's 32-bit part;
# where it does not, install-deps leaves it out and says so, as wine32 would stop every Windows
# program there, 64-bit ones too. The group's other packages are installed, as far as this
# root's dpkg knows, so that install-deps comes to the 32-bit part.
/usr/bin/python3 - "$work/exit32" <<'PYTHON'
import struct
import sys
code = bytes.fromhex("b801000000" "31db" "cd80")  # eax = 1 (exit), ebx = 0, int 0x80
base, size = 0x08048000, 52 + 32 + len(code)
header = b"\x7fELF\x01\x01\x01" + bytes(9) + struct.pack(
    "<HHIIIIIHHHHHH", 2, 3, 1, base + 84, 52, 0, 0, 52, 32, 1, 0, 0, 0)
segment = struct.pack("<IIIIIIII", 1, 0, base, base, size, size, 5, 0x1000)
with open(sys.argv[1], "wb") as out:
    out.write(header + segment + code)
PYTHON
chmod +x "$work/exit32"
runs32=no
"$work/exit32" 2>/dev/null && runs32=yes
for package in $("$source_dir/scripts/install-deps" --list windows); do
    case $package in *:*) continue ;; esac
    printf 'Package: %s\nStatus: install ok installed\nArchitecture: all\nVersion: 1\n\n' "$package"
done >"$root/var/lib/dpkg/status"
# install-deps' windows group on this root, with the PATH given if any; its output in out and err.
install_windows() {
    PATH=${1:-$PATH} INSTALL_DEPS_LOCK_TIMEOUT=3 timeout 60 "$source_dir/scripts/install-deps" \
        windows >"$work/out" 2>"$work/err" || true
}
install_windows
# Left out, with a warning on standard error.
assert_left_out() {
    if ! grep -q "left out: wine32:i386" "$work/err" || grep -q "installing.*wine32" "$work/out"; then
        fail "$1, and wine32 was not left out with a warning: $(cat "$work/out" "$work/err")"
    fi
}
if [ "$runs32" = yes ]; then
    grep -q "installing wine32:i386" "$work/out" \
        || fail "the kernel runs 32-bit programs, and wine32 was not asked for:" \
            "$(cat "$work/out" "$work/err")"
    grep -q "enabling the i386 architecture" "$work/out" \
        || fail "the i386 architecture was not enabled for wine32: $(cat "$work/out" "$work/err")"
    # Asked again, with the architecture enabled now, it is not enabled again.
    install_windows
    dpkg --print-foreign-architectures | grep -qx i386 || fail "i386 not enabled in the test's root"
    if grep -q "enabling" "$work/out" || ! grep -q "installing wine32:i386" "$work/out"; then
        fail "an architecture already enabled was enabled again: $(cat "$work/out" "$work/err")"
    fi
    echo "PASS: on a kernel that runs 32-bit programs, Wine's 32-bit part is installed"
    # The other branch too: a linker whose program does not run, as on a kernel without 32-bit
    # support, where the probe's assembler and linker work and its program fails.
    mkdir -p "$work/no32"
    cat >"$work/no32/ld" <<'LINKER'
#!/bin/sh
while [ $# -gt 0 ]; do
    [ "$1" = -o ] && out=$2
    shift
done
printf '#!/bin/sh\nexit 1\n' >"$out" && chmod +x "$out"
LINKER
    chmod +x "$work/no32/ld"
    install_windows "$work/no32:$PATH"
    assert_left_out "the probe ran no 32-bit program"
    echo "PASS: where the probe runs no 32-bit program, Wine's 32-bit part is left out"
else
    assert_left_out "the kernel runs no 32-bit program"
    echo "PASS: on a kernel that runs no 32-bit program, Wine's 32-bit part is left out"
fi
