// SPDX-License-Identifier: MIT

#include "programkind_unix.h"

#include "files_unix.h"
#include "pelayout.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace platform {

namespace {

bool isOutOfResources(int error)
{
    return error == EMFILE || error == ENFILE || error == ENOMEM || error == ENOBUFS;
}

// Reads up to size bytes at offset; the count read, or -1 with errno set.
ssize_t readAt(int file, void *buffer, std::size_t size, off_t offset)
{
    ssize_t got = 0;
    do
        got = pread(file, buffer, size, offset);
    while (got < 0 && errno == EINTR);
    return got;
}

ProgramKind classifyOpenFile(int file)
{
    struct stat status
    {
    };
    if (fstat(file, &status) != 0)
        return isOutOfResources(errno) ? ProgramKind::Unreadable : ProgramKind::Other;
    if (!S_ISREG(status.st_mode))
        return ProgramKind::Other;

    unsigned char mz[pe::mzHeaderSize] = {};
    const ssize_t got = readAt(file, mz, sizeof mz, 0);
    if (got < 0)
        return isOutOfResources(errno) ? ProgramKind::Unreadable : ProgramKind::Other;
    if (got < 2 || mz[0] != 'M' || mz[1] != 'Z')
        return ProgramKind::Other;
    if (static_cast<std::size_t>(got) < sizeof mz)
        return ProgramKind::BrokenWindows;

    const std::uint32_t peOffset = pe::read<std::uint32_t>(mz, pe::peOffsetField).value_or(0);
    // The signature and the file header's first field, the machine.
    unsigned char header[6] = {};
    if (peOffset > static_cast<std::uint32_t>(status.st_size)
        || readAt(file, header, sizeof header, static_cast<off_t>(peOffset)) != sizeof header)
        return ProgramKind::BrokenWindows;
    if (pe::read<std::uint32_t>(header, 0) != pe::signature)
        return ProgramKind::BrokenWindows;
    return pe::read<std::uint16_t>(header, 4) == pe::machineI386 ? ProgramKind::Windows32
                                                                 : ProgramKind::WindowsOther;
}

} // namespace

ProgramKind classifyProgram(const std::string &path)
{
    // Non-blocking, so that opening a FIFO does not wait for a writer.
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (file < 0)
        return isOutOfResources(errno) ? ProgramKind::Unreadable : ProgramKind::Other;
    const ProgramKind kind = classifyOpenFile(file);
    close(file);
    return kind;
}

std::vector<std::string> wineLibraryFolders(const std::string &winePath)
{
    // The installation that holds the program: the folder above its bin/. Debian names it
    // through links (/usr/bin/wine to /usr/bin/wine-stable), so they are followed first.
    const std::unique_ptr<char, decltype(&std::free)> resolved(
        realpath(winePath.c_str(), nullptr), &std::free);
    if (!resolved)
        return {};
    std::string prefix(resolved.get());
    for (int level = 0; level < 2; ++level) {
        const std::size_t slash = prefix.rfind('/');
        if (slash == std::string::npos)
            return {};
        prefix.erase(slash);
    }

    // Library folders of Wine as installations lay them out: upstream and most distributions
    // (lib, lib32, lib64), and Debian's multiarch folders, whose i386 one comes with wine32.
    static const char *const libraryFolders[] = {
        "/lib/wine",
        "/lib32/wine",
        "/lib64/wine",
        "/lib/i386-linux-gnu/wine",
        "/lib/x86_64-linux-gnu/wine",
    };
    std::vector<std::string> found;
    for (const char *folder : libraryFolders) {
        if (isFolder(prefix + folder))
            found.push_back(prefix + folder);
    }
    return found;
}

bool wineRuns32BitPrograms(const std::string &winePath)
{
    const std::vector<std::string> libraries = wineLibraryFolders(winePath);
    for (const std::string &folder : libraries) {
        if (access((folder + "/i386-windows/ntdll.dll").c_str(), F_OK) == 0)
            return true;
    }
    return libraries.empty();
}

} // namespace platform
