// SPDX-License-Identifier: MIT

#include "files_unix.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

bool isFolder(const std::string &path)
{
    struct stat status
    {
    };
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::optional<std::vector<unsigned char>> readWholeFile(const std::string &path, long long largest)
{
    // O_NONBLOCK keeps open from waiting for a FIFO's writer, and O_NOCTTY keeps a terminal from
    // becoming the controlling one.
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (file < 0)
        return std::nullopt;
    struct stat status
    {
    };
    std::optional<std::vector<unsigned char>> whole;
    // Asked of the open descriptor, not the path, so the file checked is the file read even if the
    // path is replaced meanwhile.
    if (fstat(file, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= largest) {
        std::vector<unsigned char> bytes(static_cast<std::size_t>(status.st_size));
        std::size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t now = read(file, bytes.data() + got, bytes.size() - got);
            if (now < 0 && errno == EINTR)
                continue;
            if (now <= 0)
                break;
            got += static_cast<std::size_t>(now);
        }
        // A file that shrank while being read falls short and gives nothing; an empty file gives
        // an empty vector.
        if (got == bytes.size())
            whole = std::move(bytes);
    }
    close(file);
    return whole;
}

} // namespace platform
