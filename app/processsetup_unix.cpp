// SPDX-License-Identifier: MIT

#include "processsetup.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

void prepareProcess()
{
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) >= 0 || errno != EBADF)
            continue;
        // The lowest free number is the one just found closed.
        const int opened = open("/dev/null", O_RDWR | O_NOCTTY);
        if (opened >= 0 && opened != descriptor)
            close(opened);
    }
    std::signal(SIGPIPE, SIG_IGN);
}
