// SPDX-License-Identifier: MIT
// Starts a program and waits, on the X server, for its first window to be mapped. Prints the
// time from just before the start to the MapNotify event, in microseconds, and the program's
// peak resident memory then and after a second of idling, in kilobytes:
//   mapwatch PROGRAM [ARGUMENT...]   ->   "<startup us> <peak kB at map> <peak kB idle>"
// Run it on an X server with no window manager, so that the program's own window is mapped
// as a child of the root window.

#include "report.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <fstream>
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

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2)
        return 2;
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return 1;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    const long long before = monotonicNanoseconds();
    pid_t program = 0;
    if (posix_spawn(&program, argv[1], nullptr, nullptr, argv + 1, environ) != 0)
        return 1;

    long long mapped = -1;
    while (xcb_generic_event_t *event = xcb_wait_for_event(connection)) {
        const bool isMap = (event->response_type & 0x7f) == XCB_MAP_NOTIFY
            && !reinterpret_cast<xcb_map_notify_event_t *>(event)->override_redirect;
        free(event);
        if (isMap) {
            mapped = monotonicNanoseconds();
            break;
        }
    }
    const long atMap = peakResidentKilobytes(program);
    usleep(1000 * 1000);
    const long idle = peakResidentKilobytes(program);
    kill(program, SIGTERM);
    waitpid(program, nullptr, 0);
    xcb_disconnect(connection);
    if (mapped < 0)
        return 1;
    std::printf("%lld %ld %ld\n", (mapped - before) / 1000, atMap, idle);
    return 0;
}
