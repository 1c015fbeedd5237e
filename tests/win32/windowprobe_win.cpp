// SPDX-License-Identifier: MIT
// Asks Windows itself what it knows of the launcher, where X cannot tell: its main window's
// styles and client area, and what the program file says of itself.
//
//   windowprobe window TITLE   the visible top-level window of that title that no other
//                              window owns, once it shows (ten seconds at most): its styles,
//                              its client area's size, and how far that area stands from the
//                              middle of the monitor's work area
//   windowprobe file PROGRAM   the program file's version information and icon sizes
//
// Prints one "name value" line each; exits with 1 when there is no such window or file.

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Search
{
    const wchar_t *title;
    HWND found = nullptr;
};

BOOL CALLBACK visit(HWND window, LPARAM data)
{
    auto *search = reinterpret_cast<Search *>(data);
    wchar_t title[256];
    const int length = GetWindowTextW(window, title, 256);
    if (IsWindowVisible(window) && !GetWindow(window, GW_OWNER) && length >= 0
        && std::wstring(title, static_cast<std::size_t>(length)) == search->title) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

int probeWindow(const wchar_t *title)
{
    Search search { title };
    for (int i = 0; i < 100 && !search.found; ++i) {
        EnumWindows(visit, reinterpret_cast<LPARAM>(&search));
        if (!search.found)
            Sleep(100);
    }
    if (!search.found)
        return 1;
    const LONG_PTR style = GetWindowLongPtrW(search.found, GWL_STYLE);
    std::printf("sysmenu %d\nminimizebox %d\nmaximizebox %d\nsizable %d\n",
        (style & WS_SYSMENU) != 0, (style & WS_MINIMIZEBOX) != 0, (style & WS_MAXIMIZEBOX) != 0,
        (style & WS_THICKFRAME) != 0);
    RECT client {};
    POINT origin {};
    if (!GetClientRect(search.found, &client) || !ClientToScreen(search.found, &origin))
        return 1;
    MONITORINFO monitor {};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(search.found, MONITOR_DEFAULTTONEAREST), &monitor))
        return 1;
    const RECT &work = monitor.rcWork;
    std::printf("client %ld %ld\n", client.right, client.bottom);
    // Twice the distance, so that an odd leftover pixel shows as 1, not 0.
    std::printf("offcentre %ld %ld\n",
        2 * (origin.x - work.left) + client.right - (work.right - work.left),
        2 * (origin.y - work.top) + client.bottom - (work.bottom - work.top));
    return 0;
}

void printVersionString(const std::vector<char> &info, const wchar_t *name)
{
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    void *value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(info.data(), path.c_str(), &value, &length) || length == 0)
        return;
    const auto *text = static_cast<const wchar_t *>(value);
    char utf8[512];
    const int bytes = WideCharToMultiByte(
        CP_UTF8, 0, text, static_cast<int>(wcsnlen(text, length)), utf8, 511, nullptr, nullptr);
    std::printf("%ls %.*s\n", name, bytes, utf8);
}

// An icon group's directory, as the resource holds it.
#pragma pack(push, 2)
struct IconEntry
{
    BYTE width, height, colours, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
struct IconDirectory
{
    WORD reserved, type, count;
    IconEntry entries[1];
};
#pragma pack(pop)

BOOL CALLBACK firstGroup(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR data)
{
    auto *group = reinterpret_cast<LPWSTR *>(data);
    *group = IS_INTRESOURCE(name) ? name : _wcsdup(name);
    return FALSE;
}

int probeFile(const wchar_t *program)
{
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(program, &ignored);
    std::vector<char> info(size);
    if (size == 0 || !GetFileVersionInfoW(program, 0, size, info.data()))
        return 1;
    for (const wchar_t *name : { L"ProductName", L"ProductVersion", L"FileVersion",
             L"FileDescription", L"OriginalFilename", L"LegalCopyright" })
        printVersionString(info, name);

    // The icon Explorer shows is the file's first icon group.
    const HMODULE file = LoadLibraryExW(program, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!file)
        return 1;
    LPWSTR group = nullptr;
    EnumResourceNamesW(file, MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */, firstGroup,
        reinterpret_cast<LONG_PTR>(&group));
    const HRSRC resource = group ? FindResourceW(file, group, MAKEINTRESOURCEW(14)) : nullptr;
    const HGLOBAL loaded = resource ? LoadResource(file, resource) : nullptr;
    const auto *directory
        = loaded ? static_cast<const IconDirectory *>(LockResource(loaded)) : nullptr;
    std::printf("icons");
    for (WORD i = 0; directory && i < directory->count; ++i)
        std::printf(" %d", directory->entries[i].width ? directory->entries[i].width : 256);
    std::printf("\n");
    FreeLibrary(file);
    return directory ? 0 : 1;
}

} // namespace

int wmain(int argc, wchar_t *argv[])
{
    if (argc == 3 && std::wstring(argv[1]) == L"window")
        return probeWindow(argv[2]);
    if (argc == 3 && std::wstring(argv[1]) == L"file")
        return probeFile(argv[2]);
    std::fprintf(stderr, "usage: windowprobe window TITLE | file PROGRAM\n");
    return 2;
}
