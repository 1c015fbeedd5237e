// SPDX-License-Identifier: MIT
// Which DLL a Windows program misses under Wine, found as Wine looks for its DLLs.

#include "asciicase.h"
#include "files_unix.h"
#include "missingdll.h"
#include "peimports.h"
#include "programkind_unix.h"

#include <dirent.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

namespace platform {

namespace {

// Larger than any game or DLL of one, and small enough to hold.
constexpr long long largestImage = 256 * 1024 * 1024;

std::string folderOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string nameOf(const std::string &path)
{
    return path.substr(path.rfind('/') + 1);
}

// Wine's places for the DLLs of one kind of program, in its order, each folder's file names
// read once; names are matched regardless of case, as Windows matches them.
class DllSearch
{
public:
    DllSearch(const std::string &programFolder, bool is32Bit, const std::string &wine)
        : programFolder_(programFolder)
    {
        const std::string arch = is32Bit ? "i386-windows" : "x86_64-windows";
        folders_.push_back(programFolder);
        std::string prefix;
        if (const char *set = std::getenv("WINEPREFIX"); set && *set)
            prefix = set;
        else if (const char *home = std::getenv("HOME"))
            prefix = std::string(home) + "/.wine";
        if (!prefix.empty()) {
            const std::string windows = prefix + "/drive_c/windows/";
            // A prefix for 64-bit programs keeps the 32-bit ones' DLLs in syswow64.
            folders_.push_back(
                windows + (is32Bit && isFolder(windows + "syswow64") ? "syswow64" : "system32"));
        }
        for (const std::string &libraries : wineLibraryFolders(wine))
            folders_.push_back(libraries + '/' + arch);
        if (const char *paths = std::getenv("WINEDLLPATH")) {
            const std::string list(paths);
            std::size_t begin = 0;
            while (begin <= list.size()) {
                const std::size_t end = std::min(list.find(':', begin), list.size());
                if (end > begin) {
                    folders_.push_back(list.substr(begin, end - begin));
                    folders_.push_back(list.substr(begin, end - begin) + '/' + arch);
                }
                begin = end + 1;
            }
        }
    }

    // Where the DLL of that name is found first, or nothing; past the program's folder, if
    // asked.
    std::optional<std::string> find(const std::string &dll, bool pastProgramFolder = false)
    {
        const std::string wanted = asciiLowerCase(dll);
        for (const std::string &folder : folders_) {
            if (pastProgramFolder && folder == programFolder_) {
                pastProgramFolder = false;
                continue;
            }
            const std::map<std::string, std::string> &names = namesIn(folder);
            if (const auto found = names.find(wanted); found != names.end())
                return folder + '/' + found->second;
        }
        return std::nullopt;
    }

    const std::string &programFolder() const { return programFolder_; }

private:
    const std::map<std::string, std::string> &namesIn(const std::string &folder)
    {
        auto [listed, added] = listings_.try_emplace(folder);
        if (!added)
            return listed->second;
        if (DIR *dir = opendir(folder.c_str())) {
            while (const dirent *entry = readdir(dir))
                listed->second.emplace(asciiLowerCase(entry->d_name), entry->d_name);
            closedir(dir);
        }
        return listed->second;
    }

    std::string programFolder_;
    std::vector<std::string> folders_;
    std::map<std::string, std::map<std::string, std::string>> listings_;
};

// What the Windows program or DLL in the file imports; nothing when it cannot be read as one.
std::optional<PeImports> importsOf(const std::string &path)
{
    const std::optional<std::vector<unsigned char>> image = readWholeFile(path, largestImage);
    return image ? readPeImports(*image) : std::nullopt;
}

// API sets are names the loader maps onto its own DLLs; no file is looked for.
bool isApiSet(const std::string &dll)
{
    const std::string name = asciiLowerCase(dll);
    return name.rfind("api-ms-", 0) == 0 || name.rfind("ext-ms-", 0) == 0;
}

// The imports of a DLL found in the program's folder, when it is a DLL for the program's kind of
// Windows; Wine passes over one that is not, as Windows does.
std::optional<PeImports> importsOfOwnDll(const std::string &path, const PeImports &program)
{
    std::optional<PeImports> imports = importsOf(path);
    if (!imports || imports->is32Bit != program.is32Bit)
        return std::nullopt;
    return imports;
}

} // namespace

std::optional<MissingDll> findMissingDll(const std::string &program, const std::string &wine)
{
    const std::optional<PeImports> imports = importsOf(program);
    if (!imports)
        return std::nullopt;

    DllSearch search(folderOf(program), imports->is32Bit, wine);
    const std::string programName = nameOf(program);
    // The DLLs found in the program's folder, each file once, with what they import: looked
    // into next.
    std::vector<std::pair<std::string, PeImports>> ownDlls;
    for (const std::string &dll : imports->dlls) {
        if (isApiSet(dll))
            continue;
        std::optional<std::string> found = search.find(dll);
        bool otherKindBeside = false;
        if (found && folderOf(*found) == search.programFolder()) {
            const auto isFound = [&found](const auto &own) { return own.first == *found; };
            if (std::any_of(ownDlls.begin(), ownDlls.end(), isFound))
                continue;
            if (std::optional<PeImports> needs = importsOfOwnDll(*found, *imports)) {
                ownDlls.emplace_back(*found, std::move(*needs));
                continue;
            }
            // Of another kind of program than the game: passed over for the next place.
            otherKindBeside = true;
            found = search.find(dll, true);
        }
        if (!found)
            return MissingDll { dll, programName, programName, otherKindBeside };
    }
    // One level down: what the DLLs that came with the program need in turn.
    for (const auto &[own, needs] : ownDlls) {
        for (const std::string &dll : needs.dlls) {
            if (!isApiSet(dll) && !search.find(dll))
                return MissingDll { dll, nameOf(own), programName, false };
        }
    }
    return std::nullopt;
}

} // namespace platform
