// SPDX-License-Identifier: MIT
// Answers the popup menus that the code under test opens, and writes down each one's items.
//
// While an instance lives it polls QApplication::activePopupWidget(); every new menu is recorded
// and then answered as a player answers it from the keyboard: Down to the item of the next
// choice's text and Return, or Escape when the choices are used up.

#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

class QMenu;

class PopupMenus : public QObject
{
public:
    explicit PopupMenus(QStringList choices = {});

    QList<QStringList> shown; // each menu's items, from the top

private:
    void poll();

    QStringList choices_;
    QList<QPointer<QMenu>> seen_;
    QTimer timer_;
};
