// SPDX-License-Identifier: MIT
// Finding the file a program name stands for on a POSIX system, as a shell finds it.

#pragma once

#include <optional>
#include <string>

namespace platform {

// The file a program name stands for, by the rule of the shell's command search: a name with a
// slash is the path itself; a bare name is the first executable file of that name in the
// folders of PATH (an empty entry is the current folder), or of the system's default search
// path when PATH is unset. Nothing when no folder holds one.
std::optional<std::string> findProgram(const std::string &name);

} // namespace platform
