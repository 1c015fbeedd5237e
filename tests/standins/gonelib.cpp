// SPDX-License-Identifier: MIT
// The library that needslib is linked against and cannot find when it starts.

int skeldrumGone()
{
    return 0;
}
