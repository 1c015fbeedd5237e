// SPDX-License-Identifier: MIT

#include "programsearch_unix.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace platform {

namespace {

// Walks a colon-separated folder list and settles on the first candidate that is a regular file
// with execute permission, so unusable matches are passed over and the search goes on.
bool isExecutableFile(const std::string &path)
{
    struct stat status
    {
    };
    // Folders commonly pass the X_OK test too, so the file type is checked first.
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)
        && access(path.c_str(), X_OK) == 0;
}

} // namespace

std::optional<std::string> findProgram(const std::string &name)
{
    // Returned unchecked: the path may not exist.
    if (name.find('/') != std::string::npos)
        return name;
    std::string folders;
    if (const char *path = std::getenv("PATH")) {
        folders = path;
    } else {
        // The size confstr() reports counts the closing null character, which is cut off again
        // below so that it does not end up in the last folder's name.
        const std::size_t size = confstr(_CS_PATH, nullptr, 0);
        folders.resize(size);
        if (size == 0 || confstr(_CS_PATH, folders.data(), size) == 0)
            folders = "/bin:/usr/bin";
        else
            folders.resize(size - 1);
    }
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = folders.find(':', begin);
        const std::string folder
            = folders.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        // With "/bin::/opt" and "ls" this tries "/bin/ls", "./ls", then "/opt/ls".
        const std::string candidate = (folder.empty() ? std::string(".") : folder) + '/' + name;
        if (isExecutableFile(candidate))
            return candidate;
        if (end == std::string::npos)
            return std::nullopt;
        begin = end + 1;
    }
}

} // namespace platform
