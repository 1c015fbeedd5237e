// SPDX-License-Identifier: MIT

#pragma once

class QWidget;

namespace platform {

// Moves a window so that it stands in the middle of its screen's free area.
void centreOnScreen(QWidget *window);

} // namespace platform
