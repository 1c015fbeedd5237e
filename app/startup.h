// SPDX-License-Identifier: MIT

#pragma once

// Names the application for the desktop before the application object exists: the title on
// its taskbar entry and on every message box, and the name that ties its windows to its
// desktop entry.
void prepareApplication();
