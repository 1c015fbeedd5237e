#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# The PE reader against another reader: Debian's python3-pefile is the oracle for every answer
# here, the DLLs a file imports and delay-imports (in order, each name once whatever its case),
# its bitness and machine, and whether it is a PE image at all. The files: every PE file of
# Wine's own, both bitnesses, MinGW-w64's DLLs, the tests' Windows stand-ins, and images made
# here at the format's bounds.
#   pe_oracle.py DUMP [--only-given] [FILE|FOLDER...]
# DUMP is peimports_dump, which prints the reader's answers; a folder given stands for the .exe
# and .dll files in it and below; --only-given reads the files named and no others. PE_ORACLE_CACHE, when set, names a folder that keeps pefile's answers for the
# files of this machine between runs, as the fault tools run it again and again.
import glob
import hashlib
import os
import struct
import subprocess
import sys
import tempfile
import unittest

import pefile

DUMP = sys.argv[1]
ONLY_GIVEN = sys.argv[2:3] == ["--only-given"]


def pe_files(given):
    """The files named, and the .exe and .dll files in and below the folders named."""
    files = []
    for path in given:
        if not os.path.isdir(path):
            files.append(path)
            continue
        for folder, _, names in os.walk(path):
            files += [os.path.join(folder, n) for n in names if n.endswith((".exe", ".dll"))]
    return sorted(files)


GIVEN = pe_files(sys.argv[3:] if ONLY_GIVEN else sys.argv[2:])


def oracle(path):
    """What pefile reads in the file, as the dump prints it: "-" for no PE image."""
    cache = os.environ.get("PE_ORACLE_CACHE")
    if not cache:
        return read_with_pefile(path)
    status = os.stat(path)
    key = hashlib.sha256(f"{path}\0{status.st_size}\0{status.st_mtime_ns}".encode()).hexdigest()
    kept = os.path.join(cache, key)
    if os.path.exists(kept):
        with open(kept, encoding="latin-1") as file:
            return file.read()
    answer = read_with_pefile(path)
    os.makedirs(cache, exist_ok=True)
    with open(kept, "w", encoding="latin-1") as file:
        file.write(answer)
    return answer


def read_with_pefile(path):
    try:
        pe = pefile.PE(path, fast_load=True)
        pe.parse_data_directories(directories=[
            pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_IMPORT"],
            pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_DELAY_IMPORT"]])
    except pefile.PEFormatError:
        return "-"
    if pe.OPTIONAL_HEADER.Magic not in (0x10b, 0x20b):
        return "-"
    names, seen = [], set()
    for entry in (getattr(pe, "DIRECTORY_ENTRY_IMPORT", [])
                  + getattr(pe, "DIRECTORY_ENTRY_DELAY_IMPORT", [])):
        name = entry.dll.decode("latin-1")
        # pefile keeps an entry whose name is no DOS file name, and calls it so: no DLL that a
        # loader could look for, and none that the reader names.
        if name == "*invalid*":
            continue
        if name.lower() not in seen:
            seen.add(name.lower())
            names.append(name)
    bits = "32" if pe.OPTIONAL_HEADER.Magic == 0x10b else "64"
    return "\t".join([f"{bits} {pe.FILE_HEADER.Machine:x}", *names])


def reader(paths):
    done = subprocess.run([DUMP, *paths], capture_output=True, text=True, encoding="latin-1",
                          check=True)
    return done.stdout.split("\n")[:len(paths)]


# Images made here: one section at 0x1000, file offset 0x200, with the tables asked for.
SECTION_ADDRESS, SECTION_OFFSET = 0x1000, 0x200


def image(tables, pe32=True, sections=1, raw_size=None, virtual_size=None,
          import_directory=None, delay_directory=0, directory_count=16, base=0x400000,
          overlay=b"", count_field_says=None):
    """tables: (offset within the section, bytes) pairs; import_directory: its address, by
    default the first table's; overlay: bytes after the section's raw data, which no section
    maps."""
    body = bytearray()
    for at, data in tables:
        body[len(body):] = bytes(max(0, at + len(data) - len(body)))
        body[at:at + len(data)] = data
    raw = len(body) if raw_size is None else raw_size
    body = body[:raw] + bytes(max(0, raw - len(body)))
    optional_size = 96 + 8 * directory_count if pe32 else 112 + 8 * directory_count
    header = bytearray(SECTION_OFFSET)
    header[0:2] = b"MZ"
    struct.pack_into("<I", header, 0x3c, 0x40)
    header[0x40:0x44] = b"PE\0\0"
    struct.pack_into("<HHIIIHH", header, 0x44, 0x14c if pe32 else 0x8664, sections, 0, 0, 0,
                     optional_size, 0x102)
    optional = 0x58
    struct.pack_into("<H", header, optional, 0x10b if pe32 else 0x20b)
    if pe32:
        struct.pack_into("<I", header, optional + 28, base)
    else:
        struct.pack_into("<Q", header, optional + 24, base)
    struct.pack_into("<II", header, optional + 32, 0x1000, 0x200)  # alignments
    struct.pack_into("<I", header, optional + 56, SECTION_ADDRESS + 0x10000)  # image size
    struct.pack_into("<I", header, optional + 60, SECTION_OFFSET)  # headers' size
    count_field = optional + (92 if pe32 else 108)
    struct.pack_into("<I", header, count_field,
                     directory_count if count_field_says is None else count_field_says)
    directories = count_field + 4
    first = SECTION_ADDRESS + (tables[0][0] if tables else 0)
    if directory_count > 1:
        struct.pack_into("<II", header, directories + 8, first if import_directory is None
                         else import_directory, 0x100)
    if directory_count > 13:
        struct.pack_into("<II", header, directories + 8 * 13, delay_directory, 0x100)
    table = optional + optional_size
    for i in range(sections):
        struct.pack_into("<8sIIII", header, table + 40 * i, b".data",
                         virtual_size if virtual_size is not None else max(raw, 1) + 0x1000 * i,
                         SECTION_ADDRESS + 0x10000 * i, raw, SECTION_OFFSET)
    return bytes(header) + bytes(body) + overlay


def descriptor(name_offset, thunk_offset=0xf00, first_thunk=True):
    thunks = thunk_offset + SECTION_ADDRESS
    return struct.pack("<5I", thunks, 0, 0, SECTION_ADDRESS + name_offset,
                       thunks if first_thunk else 0)


def delay_descriptor(name_offset, relative=True, base=0x400000):
    """Old linkers wrote the loaded image's addresses, not ones relative to its base."""
    name = SECTION_ADDRESS + name_offset + (0 if relative else base)
    thunks = SECTION_ADDRESS + 0xf00 + (0 if relative else base)
    return struct.pack("<8I", 1 if relative else 0, name, 0, thunks, thunks, 0, 0, 0)


THUNKS = (0xf00, struct.pack("<QQ", SECTION_ADDRESS + 0xf80, 0) + bytes(0x70)
          + b"\0\0Sleep\0")


def names(*pairs):
    return [(at, name.encode() + b"\0") for at, name in pairs]


def crafted():
    """Images at the format's bounds, by name."""
    one = [(0, descriptor(0x100) + bytes(20)), *names((0x100, "KERNEL32.dll")), THUNKS]
    cases = {
        "one import": image(one),
        "PE32+": image(one, pe32=False),
        "the name's last byte the section's last": image(
            [(0, descriptor(0xff0) + bytes(20)), THUNKS, *names((0xff0, "KERNEL32.dll"))]),
        "the table's end the section's end": image(
            [(0x1000 - 40, descriptor(0x100) + bytes(20)), *names((0x100, "USER32.dll")),
             THUNKS]),
        "the terminator past the raw data": image(
            [(0x1000 - 20, descriptor(0x100)), *names((0x100, "USER32.dll")), THUNKS],
            virtual_size=0x3000),
        "the raw data shorter than the table": image(one, raw_size=30, virtual_size=0x2000),
        "the name past the raw data": image(
            [(0, descriptor(0x1800) + bytes(20)), THUNKS], raw_size=0x1000, virtual_size=0x2000),
        "a name at the raw data's end, bytes after it": image(
            [(0, descriptor(0x1000) + bytes(20)), THUNKS], raw_size=0x1000,
            virtual_size=0x2000, overlay=b"EVIL.dll\0" + bytes(0x200)),
        "an import without a first thunk": image(
            [(0, descriptor(0x100, first_thunk=False) + descriptor(0x120) + bytes(20)),
             *names((0x100, "KERNEL32.dll"), (0x120, "USER32.dll")), THUNKS]),
        "a virtual size smaller than the raw data": image(one, virtual_size=0x10),
        "a virtual size of zero": image(one, virtual_size=0),
        "delay imports, relative and old": image(
            [(0, bytes(20)), (0x40, delay_descriptor(0x100) + delay_descriptor(0x120, False)
                              + bytes(32)),
             *names((0x100, "DDRAW.dll"), (0x120, "WINMM.dll")), THUNKS],
            delay_directory=SECTION_ADDRESS + 0x40),
        "PE32+ delay imports": image(
            [(0, bytes(20)), (0x40, delay_descriptor(0x100) + bytes(32)),
             *names((0x100, "DDRAW.dll")), THUNKS], pe32=False,
            delay_directory=SECTION_ADDRESS + 0x40),
        "the delay directory past the directory count": image(
            [(0, bytes(20)), (0x40, delay_descriptor(0x100) + bytes(32)),
             *names((0x100, "DDRAW.dll")), THUNKS],
            delay_directory=SECTION_ADDRESS + 0x40, directory_count=16, count_field_says=13),
        "no sections": image(one, sections=0),
        "two data directories": image(one, directory_count=2),
        "one data directory": image(one, directory_count=1),
        "the import directory nowhere mapped": image(one, import_directory=0x900000),
        "the import directory in the headers": image(one, import_directory=0x100),
        "a long table": image(
            [(0, b"".join(descriptor(0x4000 + 16 * i) for i in range(200)) + bytes(20)),
             *names(*[(0x4000 + 16 * i, f"LIB{i:03}.dll") for i in range(200)]), THUNKS]),
        "the same name in two cases": image(
            [(0, descriptor(0x100) + descriptor(0x120) + bytes(20)),
             *names((0x100, "MSS32.DLL"), (0x120, "mss32.dll")), THUNKS]),
        "cut in the file header": image(one)[:0x50],
        "cut in the optional header": image(one)[:0x90],
        "cut in the section table": image(one)[:0x150],
        "cut right after the section table": image(one)[:0x160],
        "not MZ": b"ZM" + image(one)[2:],
        "the first letter not M": b"NZ" + image(one)[2:],
        "the second letter not Z": b"MX" + image(one)[2:],
        "no PE signature": image(one)[:0x40] + b"PX" + image(one)[0x42:],
        "a ROM image's magic": image(one)[:0x58] + b"\x07\x01" + image(one)[0x5a:],
        "MZ only": b"MZ",
        "M only": b"M",
        "a name with a control character": image(
            [(0, descriptor(0x100) + bytes(20)), *names((0x100, "KERN\x01L32.dll")), THUNKS]),
        "a name with a letter beyond ASCII": image(
            [(0, descriptor(0x100) + bytes(20)), *names((0x100, "KERN\u00e9L32.dll")), THUNKS]),
        "no data directories": image(one, directory_count=0),
        "a nameless descriptor before a named one": image(
            [(0, struct.pack("<5I", 0, 0, 0, 0, 0x1000000) + descriptor(0x100) + bytes(20)),
             *names((0x100, "KERNEL32.dll")), THUNKS]),
    }
    return cases


class Oracle(unittest.TestCase):
    def compare(self, paths, labels):
        ours = reader(paths)
        theirs = [oracle(path) for path in paths]
        differ = [f"{label}:\n  pefile: {expected}\n  reader: {answer}"
                  for label, expected, answer in zip(labels, theirs, ours) if expected != answer]
        self.assertEqual(differ, [], f"{len(differ)} of {len(paths)} files read otherwise")

    @unittest.skipIf(ONLY_GIVEN, "only the files named")
    def test_files_on_this_machine(self):
        files = sorted({os.path.realpath(f) for pattern in (
            "/usr/lib/*/wine/*-windows/*", "/usr/lib/wine/*-windows/*",
            "/usr/x86_64-w64-mingw32/lib/*.dll", "/usr/i686-w64-mingw32/lib/*.dll",
            "/usr/lib/gcc/*-w64-mingw32/*/*.dll") for f in glob.glob(pattern)
            if os.path.isfile(f)})
        self.assertGreater(len(files), 100, "fewer PE files than Wine alone ships")
        # In batches, as a command line holds only so many paths.
        for start in range(0, len(files), 200):
            self.compare(files[start:start + 200], files[start:start + 200])

    @unittest.skipUnless(GIVEN, "no files named")
    def test_files_named(self):
        self.compare(GIVEN, GIVEN)

    @unittest.skipIf(ONLY_GIVEN, "only the files named")
    def test_images_at_the_bounds(self):
        with tempfile.TemporaryDirectory() as folder:
            paths, labels = [], []
            for label, data in crafted().items():
                path = os.path.join(folder, f"{len(paths)}.exe")
                with open(path, "wb") as file:
                    file.write(data)
                paths.append(path)
                labels.append(label)
            self.compare(paths, labels)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
