// SPDX-License-Identifier: MIT
// A Windows program that imports skeldrum_middle.dll, which comes beside it and needs a DLL
// nobody ships: the system cannot load it, and it never gets to run.

extern "C" __declspec(dllimport) int skeldrumMiddle();

int main()
{
    return skeldrumMiddle();
}
