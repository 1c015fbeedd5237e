// SPDX-License-Identifier: MIT
// The floor for a launch: a bare posix_spawn() of the fake game from a tiny program. Prints
// the time from just before the spawn to the game's first instruction, in microseconds.
//   spawn_once GAME REPORT_FOLDER

#include "report.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>

extern char **environ;

int main(int argc, char *argv[])
{
    if (argc != 3)
        return 2;
    char *gameArgv[] = { argv[1], const_cast<char *>("level.j2l"), nullptr };
    const long long before = monotonicNanoseconds();
    pid_t game = 0;
    if (posix_spawn(&game, argv[1], nullptr, nullptr, gameArgv, environ) != 0)
        return 1;
    const long long started = waitForGameStart(argv[2]);
    waitpid(game, nullptr, 0);
    if (started < 0)
        return 1;
    std::printf("%lld\n", (started - before) / 1000);
    return 0;
}
