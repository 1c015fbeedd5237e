// SPDX-License-Identifier: MIT
// A stand-in for the game on Windows that writes down what it was given.
//
// It writes a report into the folder named by FAKE_GAME_REPORT_DIR, one file per process named
// after its process id: its command line as the system gave it, the arguments the C runtime
// split from it, its working directory and its own program file, each as UTF-8 in hexadecimal,
// and whether the system runs it as a 32-bit program.
// The report appears whole, by a rename. With FAKE_GAME_STAY_MS set, it then runs on for that
// many milliseconds, as a game played for a while, and writes an empty "<id>.ended" file once
// it has, so that a test can tell it outlived whatever happened meanwhile.

#include "../support/hex.h"

#include <windows.h>

#include <cstdlib>
#include <string>

namespace {

std::string utf8(const std::wstring &wide)
{
    if (wide.empty())
        return {};
    const int length = WideCharToMultiByte(
        CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), bytes.data(),
        length, nullptr, nullptr);
    return bytes;
}

} // namespace

int wmain(int argc, wchar_t *argv[])
{
    const wchar_t *reportDir = _wgetenv(L"FAKE_GAME_REPORT_DIR");
    if (!reportDir)
        return 3;

    std::string report = "cmdline " + hex(utf8(GetCommandLineW())) + "\n";
    for (int i = 0; i < argc; ++i)
        report += "arg " + hex(utf8(argv[i])) + "\n";
    wchar_t buffer[MAX_PATH * 4];
    const DWORD cwdLength = GetCurrentDirectoryW(MAX_PATH * 4, buffer);
    report += "cwd " + hex(utf8(std::wstring(buffer, cwdLength))) + "\n";
    const DWORD moduleLength = GetModuleFileNameW(nullptr, buffer, MAX_PATH * 4);
    report += "module " + hex(utf8(std::wstring(buffer, moduleLength))) + "\n";
    // What the system runs it as: a 32-bit program on a 64-bit system runs under WoW64.
    BOOL wow64 = FALSE;
    if (!IsWow64Process(GetCurrentProcess(), &wow64))
        return 6;
    report
        += "bits " + std::to_string(sizeof(void *) * 8) + "\nwow64 " + (wow64 ? "1" : "0") + "\n";

    const std::wstring base
        = std::wstring(reportDir) + L"\\" + std::to_wstring(GetCurrentProcessId());
    const std::wstring partial = base + L".partial";
    const HANDLE file = CreateFileW(
        partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 4;
    DWORD written = 0;
    const BOOL ok
        = WriteFile(file, report.data(), static_cast<DWORD>(report.size()), &written, nullptr);
    CloseHandle(file);
    if (!ok || written != report.size()
        || !MoveFileExW(partial.c_str(), (base + L".report").c_str(), MOVEFILE_REPLACE_EXISTING))
        return 5;

    if (const wchar_t *stay = _wgetenv(L"FAKE_GAME_STAY_MS")) {
        Sleep(static_cast<DWORD>(_wtoi(stay)));
        const HANDLE ended = CreateFileW((base + L".ended").c_str(), GENERIC_WRITE, 0, nullptr,
            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (ended == INVALID_HANDLE_VALUE)
            return 7;
        CloseHandle(ended);
    }
    return 0;
}
