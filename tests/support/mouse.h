// SPDX-License-Identifier: MIT
// A double-click as a mouse makes it.

#pragma once

#include <QTest>
#include <QWidget>
#include <QWindow>

// Press, release, press, release at the middle of the widget, through the window system as a
// real mouse's events come, so that Qt turns the second press into a double-click. (QTest's
// double-click on a widget sends the double-click event alone, with no press or release
// around it.)
inline void doubleClick(QWidget *widget, Qt::MouseButton button = Qt::LeftButton)
{
    QWidget *window = widget->window();
    QVERIFY(window->windowHandle());
    QTest::mouseDClick(window->windowHandle(), button, Qt::NoModifier,
        widget->mapTo(window, widget->rect().center()));
}
