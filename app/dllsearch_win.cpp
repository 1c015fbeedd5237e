// SPDX-License-Identifier: MIT
// Where the program's DLLs come from: System32 only, never the folder the program was started
// from (a Downloads folder, where a web page can save a file of any name) nor the current one.
//
// The system DLLs that are not KnownDLLs are delay-loaded (cmake/DelayLoad.cmake), so that the
// loader resolves nothing else before the program runs; the search for every later load is
// restricted here, before any other constructor of the program's runs.

#include <windows.h>

namespace {

__attribute__((constructor(101))) void restrictDllSearch()
{
    // Windows 8 and later have it. Should it fail, the current folder at least is left out.
    if (!SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32))
        SetDllDirectoryW(L"");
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
