// SPDX-License-Identifier: MIT
// A stand-in for the game that writes down what it was given.
//
// Started by the launcher under test, it writes a report into the folder named by
// FAKE_GAME_REPORT_DIR, one file per process named after its process id: its arguments (in
// hexadecimal, so any byte survives), working directory, session, parent, open descriptors,
// blocked signals, ignored or handled signals (as sigaction() reports them, and as the kernel
// shows them in /proc/self/status, where the C library's own signals are not hidden), the value
// of FAKE_GAME_MARKER, to show the environment came through, and the moment it started on the
// monotonic clock, taken before main() runs, for the benchmarks. The report appears whole, by
// a rename. With FAKE_GAME_WAIT_FOR set, it then keeps running until that file exists; it ends
// with the status FAKE_GAME_EXIT_STATUS gives, 0 without it.

#include "../support/hex.h"

#include <dirent.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Taken by the first code of the program's own that runs.
long long startedNanoseconds = 0;

__attribute__((constructor(101))) void noteStart()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    startedNanoseconds = now.tv_sec * 1000000000LL + now.tv_nsec;
}

std::string openDescriptors()
{
    std::string list;
    DIR *dir = opendir("/proc/self/fd");
    if (!dir)
        return "unknown";
    while (const dirent *entry = readdir(dir)) {
        if (entry->d_name[0] == '.' || std::atoi(entry->d_name) == dirfd(dir))
            continue;
        list += ' ';
        list += entry->d_name;
    }
    closedir(dir);
    return list;
}

std::string signalState()
{
    sigset_t blocked;
    sigprocmask(SIG_BLOCK, nullptr, &blocked);
    std::string blockedList;
    std::string changedList;
    for (int signal = 1; signal < NSIG; ++signal) {
        if (sigismember(&blocked, signal) == 1)
            blockedList += ' ' + std::to_string(signal);
        struct sigaction action
        {
        };
        if (sigaction(signal, nullptr, &action) == 0 && action.sa_handler != SIG_DFL)
            changedList += ' ' + std::to_string(signal);
    }
    return "blocked" + blockedList + "\nnot-default" + changedList + "\n";
}

// The signal masks of /proc/self/status, as "status-SigBlk 0000000000000000" lines.
std::string kernelSignalState()
{
    std::string lines;
    std::FILE *status = std::fopen("/proc/self/status", "r");
    if (!status)
        return "status-unreadable\n";
    char line[256];
    while (std::fgets(line, sizeof line, status)) {
        const std::string text(line);
        for (const char *field : { "SigBlk:", "SigIgn:", "SigCgt:" }) {
            if (text.rfind(field, 0) != 0)
                continue;
            std::string value = text.substr(std::strlen(field));
            value.erase(0, value.find_first_not_of(" \t"));
            value.erase(value.find_last_not_of(" \t\n") + 1);
            lines += "status-" + std::string(field, std::strlen(field) - 1) + " " + value + "\n";
        }
    }
    std::fclose(status);
    return lines;
}

} // namespace

int main(int argc, char *argv[])
{
    // Taken first, before anything else can change what was inherited.
    const std::string descriptors = openDescriptors();
    const std::string signals = signalState() + kernelSignalState();

    const char *reportDir = std::getenv("FAKE_GAME_REPORT_DIR");
    if (!reportDir)
        return 3;

    std::string report = "pid " + std::to_string(getpid()) + "\nppid " + std::to_string(getppid())
        + "\nsid " + std::to_string(getsid(0)) + "\n";
    char cwd[4096];
    report += "cwd " + hex(getcwd(cwd, sizeof cwd) ? cwd : "") + "\n";
    for (int i = 0; i < argc; ++i)
        report += "arg " + hex(argv[i]) + "\n";
    report += "fds" + descriptors + "\n" + signals;
    const char *marker = std::getenv("FAKE_GAME_MARKER");
    report += "marker " + hex(marker ? marker : "") + "\n";
    report += "started " + std::to_string(startedNanoseconds) + "\n";

    const std::string base = std::string(reportDir) + "/" + std::to_string(getpid());
    const std::string partial = base + ".partial";
    std::FILE *file = std::fopen(partial.c_str(), "w");
    if (!file)
        return 4;
    const bool written = std::fputs(report.c_str(), file) >= 0;
    if (std::fclose(file) != 0 || !written
        || std::rename(partial.c_str(), (base + ".report").c_str()) != 0)
        return 5;

    if (const char *waitFor = std::getenv("FAKE_GAME_WAIT_FOR")) {
        for (int i = 0; i < 3000 && access(waitFor, F_OK) != 0; ++i)
            usleep(10 * 1000);
    }
    const char *exitStatus = std::getenv("FAKE_GAME_EXIT_STATUS");
    return exitStatus ? std::atoi(exitStatus) : 0;
}
