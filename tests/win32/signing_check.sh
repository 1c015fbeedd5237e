#!/bin/sh
# SPDX-License-Identifier: MIT
# Authenticode signing of the Windows download. The download that make windows-package makes
# without a certificate carries no signature; made again with a throwaway self-signed
# certificate, the program inside the zip, the installer, and the program and uninstaller that
# the installer writes (installed under Wine) each carry a signature that osslsigncode verifies
# against that certificate; and the program, its signature taken off, is the same bytes as the
# unsigned download's.
#   signing_check.sh ZIP INSTALLER OBJDUMP PACKAGE_SCRIPT CMAKE ARGUMENT...
#   (run by CTest, with the Wine of the build tree; the arguments after CMAKE are those that
#   make the download, but for where it goes)
set -eu
zip=$1
installer=$2
objdump=$3
package_script=$4
cmake=$5
shift 5
fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d "$TMPDIR/signing.XXXXXX")
trap 'rm -rf "$work"' EXIT
windows_path() { winepath -w "$1" 2>/dev/null; }

# The size of the file's certificate table, where a signature lives: "00000000" when unsigned.
certificate_table() { "$objdump" -p "$1" | sed -n 's/^Entry 4 [0-9a-f]* \([0-9a-f]*\) Security Directory$/\1/p'; }
unsigned() { [ "$(certificate_table "$1")" = 00000000 ]; }
verified() { osslsigncode verify -CAfile "$work/cert.pem" -in "$1" >"$work/verify.log" 2>&1; }
# The program in a zip, unpacked.
unzipped() {
    rm -rf "$work/unzipped"
    mkdir "$work/unzipped"
    (cd "$work/unzipped" && cmake -E tar xf "$1") || fail "$1 does not unpack"
    find "$work/unzipped" -name skeldrum.exe
}

# Without a certificate: nothing signed.
unsigned "$(unzipped "$zip")" || fail "the program in the unsigned zip has a certificate table"
unsigned "$installer" || fail "the unsigned installer has a certificate table"

# A throwaway certificate for code signing, and the download made with it.
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/key.pem" -out "$work/cert.pem" -days 2 \
    -subj "/CN=Skeldrum test signer" -addext extendedKeyUsage=codeSigning >/dev/null 2>&1 \
    || fail "openssl made no certificate"
signed_zip=$work/signed.zip
signed_installer=$work/signed-setup.exe
SKELDRUM_SIGNING_CERT=$work/cert.pem SKELDRUM_SIGNING_KEY=$work/key.pem \
    "$cmake" "$@" -DSTAGE="$work/stage" -DZIP="$signed_zip" -DINSTALLER="$signed_installer" \
    -P "$package_script" >"$work/package.log" 2>&1 || fail "the signed download: $(cat "$work/package.log")"
! grep -q "PRIVATE KEY" "$work/package.log" || fail "making the download printed the key"

verified "$(unzipped "$signed_zip")" || fail "the program in the zip: $(cat "$work/verify.log")"
verified "$signed_installer" || fail "the installer: $(cat "$work/verify.log")"
# What the installer writes, into a folder of the test's own; uninstalled again after.
target=$work/installed
wine "$signed_installer" /S "/D=$(windows_path "$target")" || fail "the signed installer failed"
for file in skeldrum.exe uninstall.exe; do
    [ -f "$target/$file" ] || fail "the signed installer wrote no $file"
    verified "$target/$file" || fail "the installed $file: $(cat "$work/verify.log")"
done

# A signed file with its signature taken off is the file as it was built: a signed release's
# program can be checked against a rebuild, which is made unsigned. (The zip and the installer
# hold the signed program, and the installer a signed uninstaller, which osslsigncode takes for
# unsigned as NSIS appends the installer's data to it: those are checked through the program.)
removed() {
    rm -f "$work/removed.exe"
    osslsigncode remove-signature -in "$1" -out "$work/removed.exe" >/dev/null 2>&1 \
        || fail "osslsigncode could not take the signature off $1"
    echo "$work/removed.exe"
}
unsigned_program=$work/unsigned-skeldrum.exe
cp "$(unzipped "$zip")" "$unsigned_program"
cmp -s "$(removed "$(unzipped "$signed_zip")")" "$unsigned_program" \
    || fail "the signed program, its signature taken off, is not the unsigned one"
cmp -s "$(removed "$target/skeldrum.exe")" "$unsigned_program" \
    || fail "the program the signed installer wrote, its signature taken off, is not the unsigned one"

wine "$target/uninstall.exe" /S || fail "the signed uninstaller failed"
for _ in $(seq 100); do
    [ ! -e "$target/skeldrum.exe" ] && break
    sleep 0.1
done
echo "signing: the unsigned download has no signature, the signed one verifies throughout, and" \
    "its program without its signature is the unsigned one"
