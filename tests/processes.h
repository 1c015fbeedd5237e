// SPDX-License-Identifier: MIT
// What the system shows of a process, read from /proc.

#pragma once

#include <sys/types.h>

#include <optional>

struct ProcessState
{
    char state = '?'; // 'R', 'S', ... and 'Z' for a zombie
    pid_t parent = 0;
};

// The state and parent of a process; nothing once it is gone.
std::optional<ProcessState> processState(pid_t pid);
