// SPDX-License-Identifier: MIT
// Starting another program as a detached process of its own.
//
// One interface with one implementation per platform (programstart_unix.cpp,
// programstart_win.cpp), chosen by the build. Free of Qt so that each side can be built and
// tested on its own. Strings are UTF-8.

#pragma once

#include <string>

namespace platform {

enum class StartResult {
    Started, // the system started the program
    Failed, // the system could not start it: missing, not executable, not a program, ...
    WineMissing, // a Windows program, on a system where only Wine could run it, and no Wine
};

// Starts program with parameters, a command-line tail read by the rules of commandline.h, and
// returns at once without waiting for it. The program inherits the environment and the current
// directory, and nothing else of the caller: no descriptor but the standard three, no signal
// mask or handlers, no session. The caller keeps no handle on it and leaves no zombie behind.
// Outside Windows, a Windows program (a file that starts with "MZ") is started through the
// "wine" found on PATH, with the same arguments.
StartResult startDetached(const std::string &program, const std::string &parameters);

} // namespace platform
