/* SPDX-License-Identifier: MIT */
/* A DLL planted beside a program, as a web page can save one into a Downloads folder: once
 * loaded, it writes a marker named after itself into the folder PLANTED_DLL_MARKERS names. The
 * test links it under each name to plant, exporting planted_stub under the names that the
 * program imports from that DLL, so that the loader takes it. */
#include <windows.h>

int planted_stub(void)
{
    return 0;
}

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID reserved)
{
    (void)reserved;
    if (reason != DLL_PROCESS_ATTACH)
        return TRUE;
    wchar_t marker[2 * MAX_PATH];
    const DWORD folder = GetEnvironmentVariableW(L"PLANTED_DLL_MARKERS", marker, MAX_PATH);
    wchar_t module[MAX_PATH];
    const DWORD length = GetModuleFileNameW(self, module, MAX_PATH);
    if (folder == 0 || folder >= MAX_PATH || length == 0 || length >= MAX_PATH)
        return TRUE;
    const wchar_t *name = module;
    for (const wchar_t *c = module; *c; ++c) {
        if (*c == L'\\' || *c == L'/')
            name = c + 1;
    }
    lstrcatW(marker, L"\\");
    lstrcatW(marker, name);
    const HANDLE file
        = CreateFileW(marker, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    return TRUE;
}
