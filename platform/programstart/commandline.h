// SPDX-License-Identifier: MIT
// One command line, read the same way on every platform.
//
// A program is handed a single command-line string, as Windows does. Arguments are quoted and
// split by the rules of the Windows C runtime, so a quoted path is one argument on Windows,
// where the started program splits the line itself, and on other systems, where the program
// start splits it into an argument list. Free of Qt so that the Windows program start can use it.

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The argument as the C runtime will read it back: unchanged unless it holds a space, a tab or
// a double quote (or is empty); then enclosed in double quotes, with each inner quote escaped
// and the backslashes before a quote or the closing quote doubled.
std::string quoteArgument(std::string_view argument);

// The arguments of a command-line tail, split at unquoted spaces and tabs by the rules of the
// Windows C runtime (the rules that apply after the program name).
std::vector<std::string> splitArguments(std::string_view commandLine);

// The program, quoted as an argument, followed by one space and the parameters when there are
// any.
std::string joinCommandLine(std::string_view program, std::string_view parameters);

} // namespace platform
