// SPDX-License-Identifier: MIT
// The Windows program start, run under Windows or Wine: the command line the game gets, the
// arguments it splits from it, the folder it starts in, and the starts that must fail.
//
// Built without Qt, so it checks with a few lines of its own and closes with the usual
// "N passed, N failed" line.

#include "../support/commandlinecases.h"
#include "commandline.h"
#include "programstart.h"

#include <windows.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Starts programs through the platform functions and compares the reports they leave on disk with
// what was passed. Each check() adds to one of these two counts, which main() turns into the
// closing line and the exit status. The cases share the report folder, the current folder and the
// environment, so a case empties the report folder before a start whose reports it counts.
// launches() has to run before the later cases that start the copy it leaves in Games.
int passed = 0;
int failed = 0;

void check(bool condition, const std::string &what, const std::string &detail = {})
{
    if (condition) {
        ++passed;
        return;
    }
    ++failed;
    std::printf("FAIL: %s%s%s\n", what.c_str(), detail.empty() ? "" : ": ", detail.c_str());
}

// Converts in two calls: the first, given no buffer, returns the number of UTF-16 units, and the
// second fills a string of that size. "城" is three bytes and becomes one unit. Empty or failing
// input gives a length of 0 and so an empty string.
std::wstring widen(const std::string &utf8)
{
    const int length
        = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
    MultiByteToWideChar(
        CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
    return wide;
}

// Reads two digits per byte, so "4a32" gives "J2". An odd digit at the end is left out, and a pair
// that does not begin with a hex digit makes std::stoi throw.
std::string unhex(const std::string &digits)
{
    std::string bytes;
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes += static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16));
    return bytes;
}

// The brackets keep empty items and inner spaces visible in a failure message: "a b" followed by
// an empty item prints as [a b][].
std::string join(const std::vector<std::string> &items)
{
    std::string text;
    for (const std::string &item : items)
        text += "[" + item + "]";
    return text;
}

struct Report
{
    std::string commandLine;
    std::vector<std::string> arguments;
    std::string workingDirectory;
    std::string module;
};

const std::string root = "C:\\skeldrum-tests";
// Built from root, so it has to stay below it: constants of one source are initialised in the
// order they are written.
const std::string reports = root + "\\reports";

std::vector<std::wstring> reportFiles()
{
    std::vector<std::wstring> files;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(widen(reports + "\\*.report").c_str(), &found);
    // Finding no match also ends here, which is the normal state right after clearReports().
    if (search == INVALID_HANDLE_VALUE)
        return files;
    // FindFirstFileW has already filled in the first match, so it is stored before the next one is
    // asked for.
    do
        files.push_back(widen(reports + "\\") + found.cFileName);
    while (FindNextFileW(search, &found));
    FindClose(search);
    return files;
}

// Expects lines of a key, a space and a value in hexadecimal. Unknown keys are skipped, and a
// report that cannot be opened comes back with empty fields, which the comparisons of the caller
// then reject.
Report readReport(const std::wstring &path)
{
    Report report;
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return report;
    // A single read of at most 65,536 bytes; anything a longer report holds beyond that is not
    // parsed.
    std::string text(1 << 16, '\0');
    DWORD read = 0;
    ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &read, nullptr);
    CloseHandle(file);
    // Cuts off the unfilled zero bytes, which would otherwise be parsed as one more line.
    text.resize(read);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without a newline runs to the end of the text; start then lies past the end
        // and the loop stops.
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        const std::size_t space = line.find(' ');
        const std::string key = line.substr(0, space);
        // "arg " with nothing behind it is an empty argument and still counts as one.
        const std::string value = space == std::string::npos ? "" : unhex(line.substr(space + 1));
        if (key == "cmdline")
            report.commandLine = value;
        else if (key == "arg")
            report.arguments.push_back(value);
        else if (key == "cwd")
            report.workingDirectory = value;
        else if (key == "module")
            report.module = value;
    }
    return report;
}

// Reports are counted by the files present, so one left from an earlier start would satisfy the
// next wait at once.
void clearReports()
{
    for (const std::wstring &file : reportFiles())
        DeleteFileW(file.c_str());
}

// The reports of the games started since the last clearReports(), once count have appeared.
std::vector<Report> waitForReports(std::size_t count)
{
    // Gives up after 1000 rounds of 10 ms, about ten seconds, and returns whatever is there, so
    // callers check the number themselves. It also returns as soon as count is reached, so a
    // surplus start can still show up afterwards.
    for (int i = 0; i < 1000 && reportFiles().size() < count; ++i)
        Sleep(10);
    std::vector<Report> found;
    for (const std::wstring &file : reportFiles())
        found.push_back(readReport(file));
    return found;
}

bool copyFile(const std::string &from, const std::string &to)
{
    // FALSE lets the copy replace an existing target, such as one left by an earlier run.
    return CopyFileW(widen(from).c_str(), widen(to).c_str(), FALSE) != 0;
}

// A folder that already exists counts as made. Only the last part of the path is created, so
// parents have to be made first.
bool makeFolder(const std::string &path)
{
    return CreateDirectoryW(widen(path).c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

// The stand-in game, as the build lays it out: in the folder of the stand-ins beside this one.
std::string fakeGame()
{
    wchar_t self[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH * 4);
    std::wstring path(self, length);
    path = path.substr(0, path.find_last_of(L'\\') + 1) + L"..\\standins\\fakegame_win.exe";
    // Four bytes per UTF-16 unit is more than UTF-8 needs; the string is cut to the written length
    // below.
    std::string utf8(static_cast<std::size_t>(path.size() * 4), '\0');
    const int written = WideCharToMultiByte(CP_UTF8, 0, path.data(), static_cast<int>(path.size()),
        utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr);
    utf8.resize(static_cast<std::size_t>(written > 0 ? written : 0));
    return utf8;
}

void commandLineCases()
{
    // Each argument is checked both ways: its quoted form has to match the table, and splitting
    // that form has to give back exactly the one argument.
    for (const auto &c : commandlinecases::quoting) {
        const std::string quoted = platform::quoteArgument(c.argument);
        check(quoted == c.quoted, std::string("quoting: ") + c.name, quoted);
        const std::vector<std::string> back = platform::splitArguments(quoted);
        check(back.size() == 1 && back.front() == c.argument,
            std::string("quoting reads back: ") + c.name, join(back));
    }
    for (const auto &c : commandlinecases::splitting) {
        const std::vector<std::string> split = platform::splitArguments(c.commandLine);
        const std::vector<std::string> expected(c.arguments.begin(), c.arguments.end());
        check(split == expected, std::string("splitting: ") + c.name, join(split));
    }
}

// Starts program with parameters and checks the one report it leaves.
void launchCase(const std::string &name, const std::string &program, const std::string &parameters,
    const std::vector<std::string> &arguments)
{
    clearReports();
    check(platform::startDetached(program, parameters) == platform::StartResult::Started,
        name + ": started");
    const std::vector<Report> found = waitForReports(1);
    check(found.size() == 1, name + ": one game", std::to_string(found.size()));
    // The comparisons below need a report to read, and with several it would be unclear which
    // start they judge.
    if (found.size() != 1)
        return;
    const Report &game = found.front();
    check(game.commandLine == platform::joinCommandLine(program, parameters),
        name + ": command line", game.commandLine);
    check(game.arguments == arguments, name + ": arguments", join(game.arguments));
    check(game.module == program, name + ": program", game.module);
}

void launches()
{
    const std::string games = root + "\\Games";
    const std::string game = games + "\\jazz2.exe";
    check(makeFolder(games) && copyFile(fakeGame(), game), "game copied");

    // The blank that ends the parameters must not become an empty sixth argument.
    launchCase("initial choices", game, "castle.j2l -record -battle -easy ",
        { game, "castle.j2l", "-record", "-battle", "-easy" });
    launchCase("Spaz, Race, Hard", game, "castle.j2l -record -spaz -race -hard ",
        { game, "castle.j2l", "-record", "-spaz", "-race", "-hard" });
    launchCase("Lori, Coop, Medium", game, "castle.j2l -record -lori -coop -medium ",
        { game, "castle.j2l", "-record", "-lori", "-coop", "-medium" });
    // Without quotes this path would split into "C:\My", "Levels\castle" and "1.j2l".
    const std::string level = "C:\\My Levels\\castle 1.j2l";
    launchCase("level path with spaces", game,
        platform::quoteArgument(level) + " -record -battle -easy ",
        { game, level, "-record", "-battle", "-easy" });

    // The folder name also holds a space, so the program path arrives as one argument only when it
    // is quoted.
    const std::string wide = root + "\\Játék 城";
    check(makeFolder(wide) && copyFile(fakeGame(), wide + "\\jazz2.exe"), "game copied");
    launchCase("program path beyond the code page", wide + "\\jazz2.exe", "l.j2l -record ",
        { wide + "\\jazz2.exe", "l.j2l", "-record" });
}

void startsInTheCurrentFolder()
{
    const std::string work = root + "\\work folder";
    // The program lies in Games, so a start in the program's own folder instead of the current one
    // would show in the report.
    check(makeFolder(work) && SetCurrentDirectoryW(widen(work).c_str()), "current folder set");
    clearReports();
    check(platform::startDetached(root + "\\Games\\jazz2.exe", "l.j2l ")
            == platform::StartResult::Started,
        "started from the work folder");
    const std::vector<Report> found = waitForReports(1);
    check(found.size() == 1 && found.front().workingDirectory == work, "inherits the folder",
        found.empty() ? "" : found.front().workingDirectory);
    // Later cases expect root as the current folder; failures() puts its file named .exe there.
    SetCurrentDirectoryW(widen(root).c_str());
}

void programPathWithSpaceIsNotMistaken()
{
    // Unquoted, the system would read "C:\Test" as the program and start C:\Test.exe.
    const std::string trap = "C:\\Test.exe";
    const std::string game = "C:\\Test Dir\\game.exe";
    check(copyFile(fakeGame(), trap) && makeFolder("C:\\Test Dir") && copyFile(fakeGame(), game),
        "trap laid");

    check(platform::joinCommandLine(game, "x ") == "\"C:\\Test Dir\\game.exe\" x ",
        "the launcher's command line quotes the program");
    clearReports();
    check(platform::startDetached(game, "x ") == platform::StartResult::Started, "game started");
    std::vector<Report> found = waitForReports(1);
    Sleep(200); // room for a second start that must not happen
    found = waitForReports(1);
    check(found.size() == 1 && found.front().module == game, "the real game started, not the trap",
        found.empty() ? "nothing" : found.front().module);

    // The trap is real: the same line unquoted starts it.
    clearReports();
    // CreateProcessW may write into the command line it is given, so it gets a string of its own
    // that can be changed.
    std::wstring unquoted = widen(game + " x ");
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started {};
    if (CreateProcessW(nullptr, unquoted.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
            &startup, &started)) {
        // Closing these handles does not end the program; it goes on to write its report.
        CloseHandle(started.hThread);
        CloseHandle(started.hProcess);
    }
    found = waitForReports(1);
    check(found.size() == 1 && found.front().module == trap, "unquoted, the trap would start",
        found.empty() ? "nothing" : found.front().module);
    DeleteFileW(widen(trap).c_str());
}

void failures()
{
    const std::string text = root + "\\text.exe";
    const HANDLE file = CreateFileW(widen(text).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
        FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    check(
        file != INVALID_HANDLE_VALUE && WriteFile(file, "echo started\r\n", 14, &written, nullptr),
        "text file written");
    // Opened without sharing, the file has to be closed before the start is tried. Otherwise the
    // start would fail because the file is in use, whatever its contents.
    CloseHandle(file);

    const std::map<std::string, std::string> cases {
        { "missing program", root + "\\missing.exe" },
        { "a folder", root },
        { "a text file named .exe", text },
        { "empty program path", "" },
    };
    for (const auto &[name, program] : cases) {
        check(platform::startDetached(program, "l.j2l -record ") == platform::StartResult::Failed,
            name + " is not started");
    }

    // Given an empty name, the system would add ".exe" and look for that file, in the current
    // folder among others.
    const std::string nameless = root + "\\.exe";
    check(copyFile(fakeGame(), nameless), "a program named .exe made");
    clearReports();
    check(platform::startDetached("", "l.j2l") == platform::StartResult::Failed,
        "an empty program path starts nothing");
    // The absence of a report cannot be waited for, so a wrongly started program gets this time to
    // write one.
    Sleep(300);
    check(reportFiles().empty(), "no program ran for the empty path");
    DeleteFileW(widen(nameless).c_str());
}

// CreateProcessW takes a command line of 32,767 characters at most, its closing null included:
// one character more is refused before the system is asked, as too long, and the longest one
// the system takes is started.
void commandLineLimit()
{
    const std::string game = root + "\\Games\\jazz2.exe";
    // Pads with letters until the joined line has the wanted length. If the program part took 36
    // characters, 32,766 would leave 32,766 - 36 - 6 = 32,724 letters, the 6 being "l.j2l ". A
    // length below used + 6 would wrap around, as the type is unsigned.
    const auto parametersOfLength = [&game](std::size_t length) {
        const std::size_t used = platform::joinCommandLine(game, "x").size() - 1;
        return "l.j2l " + std::string(length - used - 6, 'a');
    };
    clearReports();
    const std::string longest = parametersOfLength(32766);
    check(platform::joinCommandLine(game, longest).size() == 32766, "the longest line is made");
    check(platform::startDetached(game, longest) == platform::StartResult::Started,
        "a command line of 32,766 characters is started");
    check(waitForReports(1).size() == 1, "the game of the longest command line ran");
    clearReports();
    check(
        platform::startDetached(game, parametersOfLength(32767)) == platform::StartResult::TooLong,
        "a command line of 32,767 characters is refused as too long");
    Sleep(300);
    check(reportFiles().empty(), "no program ran for the line too long");
}

void keepsNoHandles()
{
    DWORD before = 0;
    DWORD after = 0;
    GetProcessHandleCount(GetCurrentProcess(), &before);
    clearReports();
    // One handle kept per start would raise the count by five, which stands out from a single
    // stray handle.
    for (int i = 0; i < 5; ++i)
        platform::startDetached(root + "\\Games\\jazz2.exe", "l.j2l ");
    waitForReports(5);
    GetProcessHandleCount(GetCurrentProcess(), &after);
    check(after <= before, "no handle kept per game",
        std::to_string(before) + " before, " + std::to_string(after) + " after");
}

} // namespace

int main()
{
    // root comes first, since reports lies inside it.
    check(makeFolder(root) && makeFolder(reports), "scratch folders made");
    // Set before the first start, because a program receives a copy of the environment as it is
    // when it starts.
    SetEnvironmentVariableW(L"FAKE_GAME_REPORT_DIR", widen(reports).c_str());
    SetCurrentDirectoryW(widen(root).c_str());

    commandLineCases();
    launches();
    startsInTheCurrentFolder();
    programPathWithSpaceIsNotMistaken();
    failures();
    commandLineLimit();
    keepsNoHandles();

    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
