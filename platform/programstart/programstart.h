// SPDX-License-Identifier: MIT
// Starting another program as a detached process of its own, and what its end says of the start.
// One implementation per platform, chosen by the build; strings are UTF-8.

#pragma once

#include "missingdll.h"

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
struct ProgramEnd
{
    enum class Kind {
        Ran, // it got going: nothing to report, whatever its status
        LoadFailed, // it ended at once, as the system's loader ends when the program or a
                    // library it needs cannot be loaded
        WineLoadFailed, // started through Wine, it ended as Wine ends when it cannot load the
                        // program or a DLL it needs
    };
    Kind kind = Kind::Ran;
    std::string file; // the file that was started, as an absolute path
    std::optional<MissingDll> missingDll; // for WineLoadFailed: the DLL Wine finds nowhere, where
                                          // the file's imports tell
};

// A started program's end, for an event loop to wait on: where the system offers one, a
// descriptor that becomes readable once the program has ended; then call collectExit().
struct ExitWatch
{
    int descriptor = -1;
    long long process = 0;
    std::string file; // the file that was started, as an absolute path
    std::string wine; // the Wine that was started to load it; empty when none was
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
// a start that the system reported as a success cannot tell; where Wine could not load it, the
// file that was started is read for the DLL it misses.
ProgramEnd collectExit(ExitWatch &watch);

} // namespace platform
