// SPDX-License-Identifier: MIT
// A window of a fixed size, told so to every window manager.
//
// On X11, Qt declares a window that it may be moved, resized and closed (_MOTIF_WM_HINTS), and
// gives it resize handles, whatever its size limits; a window manager that reads those hints
// (icewm) then offers to resize it. Elsewhere the size limits, and on Windows the window's
// styles, say it all.

#pragma once

class QWindow;

namespace platform {

// Declares the window as one that can be moved and closed and nothing else: no resizing, no
// resize handles. Call once its native window exists, before it is shown.
void declareFixedFrame(QWindow *window);

} // namespace platform
