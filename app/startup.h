// SPDX-License-Identifier: MIT

#pragma once

// Names the application for the desktop before the application object exists: the title on
// its taskbar entry and on every message box, and the name that ties its windows to its
// desktop entry.
void prepareApplication();

// Once the application object exists: what all of its windows share. A held Return or Enter
// presses a button once, in the launcher's window and in its message boxes alike.
void prepareInput();
