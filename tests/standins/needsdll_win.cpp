// SPDX-License-Identifier: MIT
// A Windows program that imports a DLL nobody ships, skeldrum_gone.dll (skeldrum_gone.def
// describes it to the linker): the system cannot load it, and it never gets to run.

extern "C" __declspec(dllimport) int skeldrumGone();

int main()
{
    return skeldrumGone();
}
