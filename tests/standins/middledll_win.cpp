// SPDX-License-Identifier: MIT
// A DLL that comes with a game, skeldrum_middle.dll, and that imports a DLL nobody ships,
// skeldrum_gone.dll: a game that needs it cannot be loaded, for want of a DLL one level down.

extern "C" __declspec(dllimport) int skeldrumGone();

extern "C" __declspec(dllexport) int skeldrumMiddle()
{
    return skeldrumGone();
}
