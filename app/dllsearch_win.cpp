// SPDX-License-Identifier: MIT
// Where the program's DLLs come from: System32 only, never the folder the program was started
// from (a Downloads folder, where a web page can save a file of any name) nor the current one.
//
// The system DLLs that are not KnownDLLs are delay-loaded (cmake/DelayLoad.cmake), so that the
// loader resolves nothing else before the program runs; the search for every later load is
// restricted here, before any other constructor of the program's runs. Those, and the ones that
// the system's own code loads by name, are then loaded here from System32 by their full paths,
// so that no later load by a name, whoever asks for it, can reach another folder.

#include "delayloadeddlls.h"

#include <windows.h>

#include <string>

namespace {

// DLLs that the system's own code loads by name once the program runs, outside the KnownDLLs:
// the theme library, which the first window brings in, and what the common controls and the
// sound library load in turn. version.dll is among them, but Wine's user32 loads it before any
// code of the program runs, and on Windows it is only a delay-loaded DLL of the program's.
constexpr const wchar_t *loadedByName[]
    = { L"uxtheme.dll", L"msimg32.dll", L"msacm32.dll", L"compstui.dll" };

// Loads the DLL from System32, by its full path: a later load by its name, the system's own
// code's included, gets this module, whatever lies in the program's folder.
void loadFromSystem32(const std::wstring &system32, const wchar_t *dll)
{
    // Kept loaded for the process's life. One that cannot be loaded is missing from System32,
    // and so is every later load of it: the program's own are restricted to System32.
    LoadLibraryW((system32 + L'\\' + dll).c_str());
}

__attribute__((constructor(101))) void restrictDllSearch()
{
    // Windows 8 and later have it. Should it fail, the current folder at least is left out.
    if (!SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32))
        SetDllDirectoryW(L"");

    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return;
    const std::wstring system32(folder, length);
    for (const wchar_t *dll : loadedByName)
        loadFromSystem32(system32, dll);
    for (const wchar_t *dll : { SKELDRUM_DELAY_LOADED_DLLS })
        loadFromSystem32(system32, dll);
}

} // namespace

// The load configuration, which the image's directory points to (cmake/load-config). Its
// DependentLoadFlags (Reserved1 in MinGW's header) asks Windows 10 1607 and later to resolve a
// module's static imports from System32 only; Microsoft documents it for a module's imports,
// and says nothing of whether an executable's own count, so the delay-loading above is what
// keeps them safe. Read by the loader before any code runs, so it is a constant; the rest of it
// stays zero, as the defaults.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
extern "C" constinit const IMAGE_LOAD_CONFIG_DIRECTORY64 _load_config_used = {
    .Size = sizeof(IMAGE_LOAD_CONFIG_DIRECTORY64),
    .Reserved1 = LOAD_LIBRARY_SEARCH_SYSTEM32,
};
#pragma GCC diagnostic pop
