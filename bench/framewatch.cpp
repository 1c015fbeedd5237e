// SPDX-License-Identifier: MIT
// Starts a program and waits, on the X server, for the first frame it paints: the first damage
// to one of its top-level windows once that window is mapped. A window that sets no background
// is mapped before anything is drawn in it, so the map alone says little.
//
//   framewatch PROGRAM [ARGUMENT...]
//     stops the program at its first frame and prints, from just before the start:
//     "<us to first frame> <us to map> <CPU us to first frame> <peak kB at first frame>
//      <peak kB after a further second of running>"
//   framewatch --end PROGRAM [ARGUMENT...]
//     ends the program with SIGTERM at its first frame and prints "<us to first frame>"; for a
//     program run under a tool that writes its counts as the program ends (callgrind)
//
// Run it on an X server with no window manager, so that the program's own windows are created
// and mapped as children of the root window.

#include "report.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <string>

extern char **environ;

namespace {

long peakResidentKilobytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

// CPU time of the whole process, every thread it has had included.
long long cpuMicroseconds(pid_t pid)
{
    clockid_t clock {};
    timespec used {};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &used) != 0)
        return -1;
    return used.tv_sec * 1000000LL + used.tv_nsec / 1000;
}

} // namespace

int main(int argc, char *argv[])
{
    int first = 1;
    const bool end = argc > 1 && std::strcmp(argv[1], "--end") == 0;
    if (end)
        ++first;
    if (argc <= first)
        return 2;

    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return 1;
    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(connection, &xcb_damage_id);
    if (!damage || !damage->present)
        return 1;
    free(xcb_damage_query_version_reply(
        connection, xcb_damage_query_version(connection, 1, 1), nullptr));
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    const long long before = monotonicNanoseconds();
    pid_t program = 0;
    if (posix_spawnp(&program, argv[first], nullptr, nullptr, argv + first, environ) != 0)
        return 1;

    // Every top-level window is watched for damage from its creation; the first damage to one
    // that is mapped is the first frame.
    std::set<xcb_window_t> mapped;
    long long mappedAt = -1;
    long long frameAt = -1;
    while (frameAt < 0) {
        xcb_generic_event_t *event = xcb_wait_for_event(connection);
        if (!event)
            break;
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto *created = reinterpret_cast<xcb_create_notify_event_t *>(event);
            if (!created->override_redirect) {
                xcb_damage_create(connection, xcb_generate_id(connection), created->window,
                    XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(connection);
            }
        } else if (type == XCB_MAP_NOTIFY) {
            const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
            if (!map->override_redirect) {
                mapped.insert(map->window);
                if (mappedAt < 0)
                    mappedAt = monotonicNanoseconds();
            }
        } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY) {
            const auto *damaged = reinterpret_cast<xcb_damage_notify_event_t *>(event);
            if (mapped.count(damaged->drawable))
                frameAt = monotonicNanoseconds();
        }
        free(event);
    }

    int status = 0;
    if (end) {
        kill(program, SIGTERM);
        waitpid(program, &status, 0);
        xcb_disconnect(connection);
        if (frameAt < 0)
            return 1;
        std::printf("%lld\n", (frameAt - before) / 1000);
        return 0;
    }

    kill(program, SIGSTOP);
    waitpid(program, &status, WUNTRACED);
    const long long cpu = cpuMicroseconds(program);
    const long atFrame = peakResidentKilobytes(program);
    kill(program, SIGCONT);
    usleep(1000 * 1000);
    const long later = peakResidentKilobytes(program);
    kill(program, SIGTERM);
    waitpid(program, &status, 0);
    xcb_disconnect(connection);
    if (frameAt < 0)
        return 1;
    std::printf("%lld %lld %lld %ld %ld\n", (frameAt - before) / 1000, (mappedAt - before) / 1000,
        cpu, atFrame, later);
    return 0;
}
