// SPDX-License-Identifier: MIT
// Program start on POSIX systems: posix_spawn() in a session of its own, whose result says
// whether the exec failed, and which never falls back to a shell. The exit is collected through
// a process descriptor the caller waits on, or by a thread, so that no zombie lingers. A Windows
// program is handed to Wine, as a user of this system would start it by hand.

#include "closeonexec_unix.h"
#include "commandline.h"
#include "missingdll.h"
#include "programkind_unix.h"
#include "programsearch_unix.h"
#include "programstart_p.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

extern char **environ;

namespace platform {

namespace {

// Without posix_spawn_file_actions_addclosefrom_np (glibc before 2.34, musl), the descriptors
// above 2 are marked close-on-exec instead, so that the exec closes them.
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
#define SKELDRUM_HAVE_ADDCLOSEFROM 1
#else
#define SKELDRUM_HAVE_ADDCLOSEFROM 0
#endif

// What the program gets of the caller: a session of its own, an empty signal mask, every
// signal at its default action, and only descriptors 0, 1 and 2.
class SpawnSettings
{
public:
    SpawnSettings()
    {
        ok_ = posix_spawnattr_init(&attributes_) == 0;
        ok_ = posix_spawn_file_actions_init(&actions_) == 0 && ok_;
        if (!ok_)
            return;
        sigset_t noSignals;
        sigemptyset(&noSignals);
        // Every bit set, byte by byte: sigfillset() leaves out the C library's own signals
        // (32 and 33 in glibc), which posix_spawn() would then hand down ignored.
        sigset_t allSignals;
        std::memset(&allSignals, 0xff, sizeof allSignals);
        ok_ = posix_spawnattr_setflags(
                  &attributes_, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF)
                == 0
            && posix_spawnattr_setsigmask(&attributes_, &noSignals) == 0
            && posix_spawnattr_setsigdefault(&attributes_, &allSignals) == 0;
#if SKELDRUM_HAVE_ADDCLOSEFROM
        ok_ = ok_ && posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1) == 0;
#else
        markDescriptorsCloseOnExec();
#endif
    }
    ~SpawnSettings()
    {
        posix_spawn_file_actions_destroy(&actions_);
        posix_spawnattr_destroy(&attributes_);
    }
    SpawnSettings(const SpawnSettings &) = delete;
    SpawnSettings &operator=(const SpawnSettings &) = delete;

    bool ok() const
    {
        return ok_;
    }
    const posix_spawnattr_t *attributes() const
    {
        return &attributes_;
    }
    const posix_spawn_file_actions_t *actions() const
    {
        return &actions_;
    }

private:
    posix_spawnattr_t attributes_ {};
    posix_spawn_file_actions_t actions_ {};
    bool ok_ = false;
};

#ifdef SYS_pidfd_open
int openProcessDescriptor(pid_t process)
{
    // Comes with close-on-exec set.
    return static_cast<int>(syscall(SYS_pidfd_open, process, 0));
}
#else
int openProcessDescriptor(pid_t)
{
    return -1;
}
#endif

void collectExitOf(pid_t process)
{
    // Fails with ECHILD where the system collects exits itself (SIGCHLD ignored).
    while (waitpid(process, nullptr, 0) < 0 && errno == EINTR) { }
}

// Hands the started program's exit to the caller's event loop when it can wait on a process
// descriptor, and to a thread of its own otherwise.
void watchExit(pid_t process, std::string file, std::string wine, ExitWatch *watch)
{
    if (watch) {
        const int descriptor = openProcessDescriptor(process);
        if (descriptor >= 0) {
            *watch = { descriptor, process, std::move(file), std::move(wine),
                std::chrono::steady_clock::now() };
            return;
        }
    }
    // Started programs that no thread could be had for: collected at a later start, if they
    // have ended by then, rather than never.
    static std::vector<pid_t> unwatched;
    std::erase_if(unwatched, [](pid_t p) { return waitpid(p, nullptr, WNOHANG) != 0; });
    try {
        std::thread(collectExitOf, process).detach();
    } catch (const std::system_error &) {
        unwatched.push_back(process);
    }
}

StartResult spawnResult(int error)
{
    return error == E2BIG ? StartResult::TooLong : StartResult::Failed;
}

// A file that was found, from the root, so that it names the same file once the current folder
// has moved.
std::string absolutePath(const std::string &file)
{
    if (file.starts_with('/'))
        return file;
    std::string folder(PATH_MAX, '\0');
    if (!getcwd(folder.data(), folder.size()))
        return file;
    folder.resize(std::strlen(folder.c_str()));
    return folder + (folder.ends_with('/') ? "" : "/") + file;
}

// How a program's end reads. The dynamic loader ends a program whose libraries it cannot load
// with status 127 before the program runs, within moments; a program that ran for two seconds
// got going, whatever its status. Wine runs as a program of its own and then loads the game: it
// ends with the low byte of the NT status, 53 (c0000135, a DLL or the program not found) or 66
// (c0000142, a DLL that failed to initialise). Its first start in a new prefix takes a while, so
// a game taken for not loaded is one that ended so within a minute.
ProgramEnd::Kind endOf(const ExitWatch &watch, int waitStatus)
{
    using Kind = ProgramEnd::Kind;
    if (!WIFEXITED(waitStatus))
        return Kind::Ran;
    const int status = WEXITSTATUS(waitStatus);
    const auto ranFor = std::chrono::steady_clock::now() - watch.started;
    if (!watch.wine.empty())
        return (status == 53 || status == 66) && ranFor < std::chrono::minutes(1)
            ? Kind::WineLoadFailed
            : Kind::Ran;
    return status == 127 && ranFor < std::chrono::seconds(2) ? Kind::LoadFailed : Kind::Ran;
}

} // namespace

StartResult detail::startDetachedOnPlatform(
    const std::string &program, const std::string &parameters, ExitWatch *watch)
{
    // The file is found once, and that same file is checked and started.
    const std::optional<std::string> file = findProgram(program);
    if (!file)
        return StartResult::Failed;

    std::vector<std::string> arguments = splitArguments(parameters);
    std::string executable = *file;
    std::string wine;
    const ProgramKind kind = classifyProgram(*file);
    switch (kind) {
    case ProgramKind::Unreadable:
    case ProgramKind::BrokenWindows:
        return StartResult::Failed;
    case ProgramKind::Windows32:
    case ProgramKind::WindowsOther: {
        const std::optional<std::string> foundWine = findProgram("wine");
        if (!foundWine)
            return StartResult::WineMissing;
        if (kind == ProgramKind::Windows32 && !wineRuns32BitPrograms(*foundWine))
            return StartResult::Wine32Missing;
        arguments.insert(arguments.begin(), { "wine", *file });
        executable = *foundWine;
        wine = absolutePath(*foundWine);
        break;
    }
    case ProgramKind::Other:
        arguments.insert(arguments.begin(), program);
        break;
    }

    std::vector<char *> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    const SpawnSettings settings;
    if (!settings.ok())
        return StartResult::Failed;
    pid_t process = 0;
    const int error = posix_spawn(&process, executable.c_str(), settings.actions(),
        settings.attributes(), argv.data(), environ);
    if (error != 0)
        return spawnResult(error);
    watchExit(process, absolutePath(*file), std::move(wine), watch);
    return StartResult::Started;
}

ProgramEnd collectExit(ExitWatch &watch)
{
    if (watch.descriptor < 0)
        return {};
    // Only ever called once the program has ended, so this does not wait.
    int status = 0;
    pid_t collected = 0;
    while ((collected = waitpid(static_cast<pid_t>(watch.process), &status, WNOHANG)) < 0
        && errno == EINTR) { }
    close(watch.descriptor);
    ProgramEnd end;
    // Nothing to read of the end where the system collected it itself (SIGCHLD ignored).
    if (collected == watch.process)
        end.kind = endOf(watch, status);
    // The file that was started, whatever the current folder and PATH say by now.
    if (end.kind == ProgramEnd::Kind::WineLoadFailed)
        end.missingDll = findMissingDll(watch.file, watch.wine);
    end.file = std::move(watch.file);
    watch = {};
    return end;
}

} // namespace platform
