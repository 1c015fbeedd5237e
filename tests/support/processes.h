// SPDX-License-Identifier: MIT
// What the system shows of a process, read from /proc.

#pragma once

#include <QStringList>

#include <sys/types.h>

#include <optional>

struct ProcessState
{
    char state = '?'; // 'R', 'S', ... and 'Z' for a zombie
    pid_t parent = 0;
};

// The state and parent of a process; nothing once it is gone.
std::optional<ProcessState> processState(pid_t pid);

// The processes whose parent is this one, zombies included, each as "pid state". Read from
// /proc, so that looking does not reap them.
QStringList childProcesses();

// How many descriptors this process holds open (sockets and pipes among them, whose links lead
// nowhere), and how many threads it runs.
qsizetype openDescriptorCount();
qsizetype threadCount();
