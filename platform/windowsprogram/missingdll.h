// SPDX-License-Identifier: MIT
// Which DLL a Windows program misses, where Wine could not load it.

#pragma once

#include <optional>
#include <string>

namespace platform {

// A DLL that a Windows program needs and that its loader finds nowhere.
struct MissingDll
{
    std::string dll; // as the file that needs it names it
    std::string neededBy; // that file's name: the program's own, or a DLL's in its folder
    std::string program; // the program's file name
    bool otherKindBeside = false; // a DLL of that name in its folder is for another kind of
                                  // Windows (64-bit for a 32-bit program, or the other way)

    bool operator==(const MissingDll &) const = default;
};

#ifndef _WIN32
// The first DLL of the program's import tables, or of theirs for a DLL in its own folder, that
// Wine finds in none of the places it looks in for a program of its kind: the program's folder,
// the system32 (for a 32-bit program, syswow64) folder of the prefix (WINEPREFIX, or ~/.wine),
// and the DLLs of the Wine installation that holds wine; a copy of the other kind in the
// program's folder is passed over. Nothing when every DLL is found, or when a file cannot be
// read. Windows' own loader names the DLL itself.
std::optional<MissingDll> findMissingDll(const std::string &program, const std::string &wine);
#endif

} // namespace platform
