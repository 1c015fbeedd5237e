// SPDX-License-Identifier: MIT

#include "closeonexec_unix.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>

namespace platform {

namespace {

void markCloseOnExec(int descriptor)
{
    const int flags = fcntl(descriptor, F_GETFD);
    if (flags >= 0 && !(flags & FD_CLOEXEC))
        fcntl(descriptor, F_SETFD, flags | FD_CLOEXEC);
}

} // namespace

void markDescriptorsCloseOnExec(const char *listing)
{
    if (DIR *dir = opendir(listing)) {
        while (const dirent *entry = readdir(dir)) {
            const int descriptor = std::atoi(entry->d_name);
            if (descriptor > STDERR_FILENO && descriptor != dirfd(dir))
                markCloseOnExec(descriptor);
        }
        closedir(dir);
        return;
    }
    rlimit limit {};
    const long last = getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
        ? static_cast<long>(limit.rlim_cur)
        : 65536;
    for (long descriptor = STDERR_FILENO + 1; descriptor < last; ++descriptor)
        markCloseOnExec(static_cast<int>(descriptor));
}

} // namespace platform
