// SPDX-License-Identifier: MIT
// Program start on Windows.
//
// The system takes one command line and finds the program at its front, so the program path is
// quoted when it holds a space: unquoted, "C:\Test Dir\game.exe" would start "C:\Test.exe" if
// there were one. The wide form of CreateProcess keeps every character of the paths, which the
// ANSI form would lose outside the system's code page.

#include "commandline.h"
#include "programstart_p.h"

#include <windows.h>

#include <string>

namespace platform {

namespace {

// UTF-8 to UTF-16; false for bytes that are not UTF-8.
bool widen(const std::string &utf8, std::wstring &wide)
{
    wide.clear();
    if (utf8.empty())
        return true;
    const int length = MultiByteToWideChar(
        CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    if (length <= 0)
        return false;
    wide.resize(static_cast<std::size_t>(length));
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
               static_cast<int>(utf8.size()), wide.data(), length)
        == length;
}

// The longest command line CreateProcess takes, its closing null character included.
constexpr std::size_t longestCommandLine = 32767;

} // namespace

StartResult detail::startDetachedOnPlatform(
    const std::string &program, const std::string &parameters, ExitWatch *)
{
    // CreateProcessW may write into the command line; a string of our own, which ends in a
    // null character and may be written through data(), serves as that buffer.
    std::wstring commandLine;
    if (!widen(joinCommandLine(program, parameters), commandLine))
        return StartResult::Failed;
    if (commandLine.size() >= longestCommandLine)
        return StartResult::TooLong;

    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    // The busy cursor while the program starts, and its window shown as it asks.
    startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_FORCEONFEEDBACK;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION started {};

    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS,
            nullptr, nullptr, &startup, &started))
        return StartResult::Failed;
    // The caller never refers to the started program again.
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return StartResult::Started;
}

// A process handle, closed at once, is all the system keeps of a started program: there is no
// exit to collect, nor any inherited state to settle. A program that the system cannot load
// fails CreateProcess, and a DLL it lacks is the system's own dialog.
ProgramEnd collectExit(ExitWatch &)
{
    return {};
}

} // namespace platform
