// SPDX-License-Identifier: MIT

#include "form.h"

#include "fixedframe.h"
#include "label.h"
#include "placement.h"

#include <QContextMenuEvent>
#include <QKeyEvent>

namespace platform {

Form::Form(QWidget *parent)
    : QDialog(parent)
{
    // A dialog border with the system menu and the close box only: no minimise, maximise or
    // context-help button. On Windows a thin one that cannot be dragged, as the window's size
    // is fixed; elsewhere the fixed size alone tells the window manager.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
}

void Form::setVisible(bool visible)
{
    if (visible && !shownBefore_) {
        centreOnScreen(this);
        // Declared before the window is mapped, when window managers read it.
        create();
        declareFixedFrame(windowHandle());
    }
    QDialog::setVisible(visible);
}

void Form::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (shownBefore_)
        return;
    shownBefore_ = true;
    if (QWidget *control = findChild<QWidget *>(activeControl_))
        control->setFocus(Qt::ActiveWindowFocusReason);
}

void Form::keyPressEvent(QKeyEvent *event)
{
    // The window has no cancel button, so Escape must not close it as it would a plain dialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
#ifndef Q_OS_WIN
    // Windows makes Shift+F10 a request for the context menu itself, as it does the menu key;
    // elsewhere the toolkit does so for the menu key only, and GTK's desktops for both.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        QWidget *focused = focusWidget() ? focusWidget() : this;
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, focused->rect().center(),
            focused->mapToGlobal(focused->rect().center()));
        contextMenuEvent(&menu);
        event->accept();
        return;
    }
#endif
    QDialog::keyPressEvent(event);
}

void Form::contextMenuEvent(QContextMenuEvent *event)
{
    QList<Label *> showing;
    for (Label *label : findChildren<Label *>()) {
        if (label->isVisible())
            showing.append(label);
    }
    if (Label::showActions(showing, event->globalPos(), this))
        event->accept();
    else
        QDialog::contextMenuEvent(event);
}

} // namespace platform
