// SPDX-License-Identifier: MIT
// Starting another program as a detached process of its own.
//
// One interface with one implementation per platform (programstart_unix.cpp,
// programstart_win.cpp), chosen by the build. Free of Qt so that each side can be built and
// tested on its own. Strings are UTF-8.

#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace platform {

enum class StartResult {
    Started, // the system started the program
    Failed, // the system could not start it: missing, not executable, not a program, out of
            // resources, ...
    NullCharacter, // the program or a parameter holds a null character, which no program can
                   // be given
    TooLong, // the command line is longer than the system passes to a program
    WineMissing, // a Windows program, on a system where only Wine could run it, and no Wine
    Wine32Missing, // a 32-bit Windows program, and the Wine found cannot run 32-bit programs
};

// What a started program's end says of its start, which the system reported as a success
// (collectExit()).
enum class ProgramEnd {
    Ran, // it got going: nothing to report, whatever its status
    LoadFailed, // it ended at once, as the system's loader ends when the program or a library
                // it needs cannot be loaded
    WineLoadFailed, // started through Wine, it ended as Wine ends when it cannot load the
                    // program or a DLL it needs
};

// A started program's end, for an event loop to wait on: where the system offers one, a
// descriptor that becomes readable once the program has ended; then call collectExit().
struct ExitWatch
{
    int descriptor = -1;
    long long process = 0;
    bool throughWine = false; // Wine was started, to load the program itself
    std::chrono::steady_clock::time_point started;
};

// Starts program with parameters, a command-line tail read by the rules of commandline.h, and
// returns at once without waiting for it. The program inherits the environment and the current
// directory, and nothing else of the caller: no descriptor but the standard three, no signal
// mask, handlers or ignored signals, no session.
//
// Where a started program stays the caller's child until it ends (POSIX), its exit must be
// collected so that it leaves no zombie: with watch given, the caller is handed a descriptor
// to wait on (watch->descriptor is -1 when there is nothing to wait for); without it, or where
// the system offers no such descriptor, a small thread of this module waits for the exit.
//
// Outside Windows, a program named without a folder is looked for on PATH, and a Windows
// program (a file with the "MZ" and "PE" headers of one) is started through the "wine" found
// on PATH, with the same arguments.
StartResult startDetached(
    const std::string &program, const std::string &parameters, ExitWatch *watch = nullptr);

// Collects the exit of a program whose watch descriptor has become readable, and closes the
// descriptor. Says whether the program ended as its loader ends when it could not load it, which
// a start that the system reported as a success cannot tell.
ProgramEnd collectExit(ExitWatch &watch);

// A DLL that a Windows program needs and that its loader finds nowhere.
struct MissingDll
{
    std::string dll; // as the file that needs it names it
    std::string neededBy; // that file's name: the program's own, or a DLL's in its folder
    std::string program; // the program's file name
    bool otherKindBeside = false; // a DLL of that name in its folder is for another kind of
                                  // Windows (64-bit for a 32-bit program, or the other way)
};

// Why a Windows program could not be loaded, as far as the DLLs it needs tell: the first DLL
// of its import tables, or of theirs for a DLL in its own folder, that the loader finds in none
// of the places it looks in. Outside Windows, those are Wine's for a program of its kind: the
// program's folder, the system32 (or, for a 32-bit program, syswow64) folder of the Wine prefix
// (WINEPREFIX, or ~/.wine), Wine's own DLLs of the installation found on PATH, and the folders
// of WINEDLLPATH. Nothing when every DLL is found, when a file cannot be read, and on Windows,
// whose loader names the DLL itself. Reads the program and the DLLs beside it that it imports.
std::optional<MissingDll> findMissingDll(const std::string &program);

// Settles what this process hands down, before anything else opens a file: any of the
// standard descriptors 0, 1 and 2 that is closed is opened on the null device, so that no file
// of this process takes its number and reaches a started program as its input or output; and a
// write to a closed pipe (a standard error nobody reads) fails instead of ending this process.
// Started programs still get every signal at its default.
void prepareProcess();

} // namespace platform
