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
        // WINEDLLPATH is not among them: Wine looks there for builtin DLLs of its own make,
        // and loads no game's DLL from it.
        for (const std::string &libraries : wineLibraryFolders(wine))
            folders_.push_back(libraries + '/' + arch);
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

// Whether the file is a Windows program or DLL of the other kind than is32Bit says.
bool isOtherKind(const std::string &path, bool is32Bit)
{
    const ProgramKind kind = classifyProgram(path);
    return (kind == ProgramKind::Windows32 && !is32Bit)
        || (kind == ProgramKind::WindowsOther && is32Bit);
}

// Where Wine takes a DLL from for a program of its kind. It passes over a copy of the other kind
// in the program's folder for the next place, and where it finds none there, fails on that copy.
struct Located
{
    std::optional<std::string> file;
    bool otherKindBeside = false;
};

Located locate(DllSearch &search, const std::string &dll, bool is32Bit)
{
    Located located { search.find(dll) };
    if (located.file && folderOf(*located.file) == search.programFolder()
        && isOtherKind(*located.file, is32Bit)) {
        located.otherKindBeside = true;
        located.file = search.find(dll, true);
    }
    return located;
}

} // namespace

std::optional<MissingDll> findMissingDll(const std::string &program, const std::string &wine)
{
    const std::optional<PeImports> imports = importsOf(program);
    if (!imports)
        return std::nullopt;

    DllSearch search(folderOf(program), imports->is32Bit, wine);
    const std::string programName = nameOf(program);
    // As Wine loads them: each import in turn, and a DLL found in the program's folder with its
    // own imports before the program's next; each such DLL once.
    std::vector<std::string> ownDlls;
    for (const std::string &dll : imports->dlls) {
        if (isApiSet(dll))
            continue;
        const Located located = locate(search, dll, imports->is32Bit);
        if (!located.file)
            return MissingDll { dll, programName, programName, located.otherKindBeside };
        if (folderOf(*located.file) != search.programFolder()
            || std::find(ownDlls.begin(), ownDlls.end(), *located.file) != ownDlls.end())
            continue;
        ownDlls.push_back(*located.file);
        // One level down: what a DLL that came with the program needs in turn.
        const std::optional<PeImports> needs = importsOf(*located.file);
        if (!needs)
            continue;
        for (const std::string &below : needs->dlls) {
            if (isApiSet(below))
                continue;
            const Located under = locate(search, below, imports->is32Bit);
            if (!under.file)
                return MissingDll { below, nameOf(*located.file), programName,
                    under.otherKindBeside };
        }
    }
    return std::nullopt;
}

} // namespace platform
