// SPDX-License-Identifier: MIT

#include "placement.h"

#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace platform {

void centreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    // The size is kept, so size the window first: 400x200 in a 1920x1040 area at 0,0 lands at
    // 760,420.
    window->setGeometry(QStyle::alignedRect(
        window->layoutDirection(), Qt::AlignCenter, window->size(), screen->availableGeometry()));
}

} // namespace platform
