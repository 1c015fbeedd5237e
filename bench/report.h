// SPDX-License-Identifier: MIT
// What the benchmarks read of the fake game's report: when it started.

#pragma once

#include <dirent.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

inline long long monotonicNanoseconds()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// Waits for the one report in folder, removes it and returns the game's start time; -1 when
// none came within five seconds.
inline long long waitForGameStart(const char *folder)
{
    for (int attempt = 0; attempt < 5000; ++attempt) {
        DIR *dir = opendir(folder);
        if (!dir)
            return -1;
        std::string report;
        while (const dirent *entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.size() > 7 && name.compare(name.size() - 7, 7, ".report") == 0)
                report = std::string(folder) + "/" + name;
        }
        closedir(dir);
        if (!report.empty()) {
            long long started = -1;
            if (std::FILE *file = std::fopen(report.c_str(), "r")) {
                char line[8192];
                while (std::fgets(line, sizeof line, file)) {
                    if (std::strncmp(line, "started ", 8) == 0)
                        started = std::atoll(line + 8);
                }
                std::fclose(file);
            }
            std::remove(report.c_str());
            return started;
        }
        usleep(1000);
    }
    return -1;
}
