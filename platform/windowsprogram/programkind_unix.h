// SPDX-License-Identifier: MIT
// Telling a Windows program from others on a POSIX system, and whether Wine can run it.

#pragma once

#include <string>
#include <vector>

namespace platform {

enum class ProgramKind {
    Other, // not a Windows program: left to the system to start, or to refuse
    Windows32, // a 32-bit x86 Windows program (PE32, machine i386)
    WindowsOther, // a Windows program for another machine: x86-64, ARM, ...
    BrokenWindows, // begins as a Windows program ("MZ") but has no whole PE header after it
    Unreadable, // the system could not read it for want of resources: no descriptor, memory
};

// What the file at path is, from the first 64 bytes (the "MZ" header, whose last four bytes
// point to the PE header) and the 6 bytes of the "PE\0\0" signature and machine field. Reads
// no more than that; never waits on a FIFO or a device, which are Other.
ProgramKind classifyProgram(const std::string &path);

// The library folders of the Wine installation that holds the Wine at winePath (as found on
// PATH), as installations lay them out: lib/wine, lib32/wine, lib64/wine and Debian's
// lib/<multiarch>/wine, those that are there. Each holds Wine's own Windows DLLs in a folder
// for each kind of machine (i386-windows, x86_64-windows). Empty for a layout not known.
std::vector<std::string> wineLibraryFolders(const std::string &winePath);

// Whether the Wine at winePath (as found on PATH) has the 32-bit part that runs 32-bit Windows
// programs: the 32-bit Windows side of its libraries, i386-windows/ntdll.dll, in one of the
// library folders of the installation that holds it. Every layout that runs 32-bit programs
// has it, with a 32-bit loader beside it or the 64-bit one in WoW64 mode; a 64-bit-only Wine
// lacks it. Where no library folder of Wine is found at all, the layout is unknown and Wine is
// left to try (true).
bool wineRuns32BitPrograms(const std::string &winePath);

} // namespace platform
