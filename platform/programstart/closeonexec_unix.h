// SPDX-License-Identifier: MIT
// Marking a process's descriptors close-on-exec, for a C library whose posix_spawn() cannot be
// told to close them itself (glibc before 2.34, musl).

#pragma once

namespace platform {

// Marks every open descriptor above 2 close-on-exec, so that the next exec closes them. They
// are found in the folder given, which lists them by number as /proc/self/fd does; where it
// cannot be read, every number below the process's descriptor limit is marked instead.
void markDescriptorsCloseOnExec(const char *listing = "/proc/self/fd");

} // namespace platform
