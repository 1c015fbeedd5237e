// SPDX-License-Identifier: MIT
// Program start on POSIX systems.
//
// The program is spawned by a short-lived middle process, so that it is re-parented to the
// system at once and the caller never has to reap it. The middle process comes from vfork():
// it shares the caller's memory and only calls posix_spawn() and _exit(), so nothing is copied
// and the caller, suspended meanwhile, learns the spawn's result through a shared variable.
// posix_spawn() reports a failed exec (missing file, no permission, not an executable format)
// as its result; it never falls back to running the file through a shell.
//
// The game is a Windows program; a file that starts like one is handed to Wine, as a player on
// this system would start it by hand.

#include "commandline.h"
#include "programstart_p.h"

#include <fcntl.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

extern char **environ;

namespace platform {

namespace {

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
        sigset_t allSignals;
        sigemptyset(&noSignals);
        sigfillset(&allSignals);
        ok_ = posix_spawnattr_setflags(
                  &attributes_, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF)
                == 0
            && posix_spawnattr_setsigmask(&attributes_, &noSignals) == 0
            && posix_spawnattr_setsigdefault(&attributes_, &allSignals) == 0
            && posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1) == 0;
    }
    ~SpawnSettings()
    {
        posix_spawn_file_actions_destroy(&actions_);
        posix_spawnattr_destroy(&attributes_);
    }
    SpawnSettings(const SpawnSettings &) = delete;
    SpawnSettings &operator=(const SpawnSettings &) = delete;

    bool ok() const { return ok_; }
    const posix_spawnattr_t *attributes() const { return &attributes_; }
    const posix_spawn_file_actions_t *actions() const { return &actions_; }

private:
    posix_spawnattr_t attributes_ {};
    posix_spawn_file_actions_t actions_ {};
    bool ok_ = false;
};

bool isBareName(const std::string &program)
{
    return program.find('/') == std::string::npos;
}

// Whether the file begins as every Windows executable does. Reads two bytes at most; a file
// that cannot be read is not taken for one, and is left to fail or start natively. A name
// without a folder is looked for in the current folder, where Wine would look for it too.
bool isWindowsProgram(const std::string &program)
{
    const int file = open(program.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (file < 0)
        return false;
    char magic[2] = {};
    ssize_t got = 0;
    do
        got = read(file, magic, sizeof magic);
    while (got < 0 && errno == EINTR);
    close(file);
    return got == 2 && magic[0] == 'M' && magic[1] == 'Z';
}

constexpr const char *wine = "wine";

// Spawns argv[0] from a vfork()ed middle process and returns posix_spawn()'s result. A bare
// name is looked up in PATH.
int spawnDetached(const SpawnSettings &settings, char *const argv[])
{
    // Written by the middle process, which runs in this very memory while this thread waits.
    volatile int spawnError = ECHILD;
    const bool searchPath = isBareName(argv[0]);

    // No signal handler may run in the middle process, where it would work on this process's
    // memory; the program itself gets an empty mask from the spawn settings.
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    if (pthread_sigmask(SIG_SETMASK, &all, &previous) != 0)
        return EAGAIN;

    const pid_t middle = vfork();
    if (middle == 0) {
        pid_t program = 0;
        spawnError = searchPath ? posix_spawnp(&program, argv[0], settings.actions(),
                         settings.attributes(), argv, environ)
                                : posix_spawn(&program, argv[0], settings.actions(),
                                    settings.attributes(), argv, environ);
        _exit(0);
    }
    const int forkError = middle < 0 ? errno : 0;
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (middle < 0)
        return forkError;

    while (waitpid(middle, nullptr, 0) < 0) {
        if (errno != EINTR)
            return errno;
    }
    return spawnError;
}

} // namespace

StartResult detail::startDetachedOnPlatform(
    const std::string &program, const std::string &parameters)
{
    std::vector<std::string> arguments = splitArguments(parameters);
    arguments.insert(arguments.begin(), program);
    const bool throughWine = isWindowsProgram(program);
    if (throughWine)
        arguments.insert(arguments.begin(), wine);
    std::vector<char *> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    const SpawnSettings settings;
    if (!settings.ok())
        return StartResult::Failed;
    const int error = spawnDetached(settings, argv.data());
    if (error == 0)
        return StartResult::Started;
    return throughWine && error == ENOENT ? StartResult::WineMissing : StartResult::Failed;
}

} // namespace platform
