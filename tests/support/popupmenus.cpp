// SPDX-License-Identifier: MIT

#include "popupmenus.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

// Plays the user for popup menus. A 5 ms timer calls poll(), which also runs in the event loop a
// menu opens for itself, so a test blocked there still gets its answer.
PopupMenus::PopupMenus(QStringList choices)
    : choices_(std::move(choices))
{
    connect(&timer_, &QTimer::timeout, this, &PopupMenus::poll);
    timer_.start(5);
}

void PopupMenus::poll()
{
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    // A QPointer turns null when its menu is destroyed, so a later menu at the same address still
    // counts as new.
    if (!menu || !menu->isVisible() || seen_.contains(menu))
        return;
    seen_.append(menu);

    QStringList items;
    for (const QAction *action : menu->actions())
        items.append(action->text());
    shown.append(items);

    const qsizetype choice
        = shown.size() <= choices_.size() ? items.indexOf(choices_.at(shown.size() - 1)) : -1;
    if (choice < 0) {
        QTest::keyClick(menu, Qt::Key_Escape);
        return;
    }
    // One press more than the index: item 0 takes one Down, item 1 two.
    for (qsizetype i = 0; i <= choice; ++i)
        QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
}
