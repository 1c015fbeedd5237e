// SPDX-License-Identifier: MIT
// skeldrum_gone.dll itself, for the tests that place it where Wine looks: with it found, the
// game that imports it loads and ends at once.

extern "C" __declspec(dllexport) int skeldrumGone()
{
    return 0;
}
