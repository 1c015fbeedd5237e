// SPDX-License-Identifier: MIT
// What this process hands down to the programs it starts, settled before anything else opens a
// file.

#pragma once

// Any of the standard descriptors 0, 1 and 2 that is closed is opened on the null device, so
// that no file of this process takes its number and reaches a started program as its input or
// output; and a write to a closed pipe (a standard error nobody reads) fails instead of ending
// this process. Started programs still get every signal at its default. Windows hands down
// neither, so there is nothing to settle there.
#ifdef _WIN32
inline void prepareProcess() { }
#else
void prepareProcess();
#endif
