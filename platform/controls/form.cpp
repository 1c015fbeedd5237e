// SPDX-License-Identifier: MIT

#include "form.h"

#include "placement.h"

#include <QKeyEvent>

namespace platform {

Form::Form(QWidget *parent)
    : QDialog(parent)
{
    // A dialog border with the system menu and the close box only: no minimise, maximise or
    // context-help button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

bool Form::eventFilter(QObject *watched, QEvent *event)
{
    if (isRepeatedEnter(event))
        return true;
    return QDialog::eventFilter(watched, event);
}

bool Form::isRepeatedEnter(const QEvent *event)
{
    // A held Enter repeats: only the first press activates a button, whichever control has the
    // focus, so that one long press does not act again and again.
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    return key->isAutoRepeat() && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter);
}

void Form::setVisible(bool visible)
{
    if (visible && !shownBefore_)
        centreOnScreen(this);
    QDialog::setVisible(visible);
}

void Form::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (shownBefore_)
        return;
    shownBefore_ = true;
    // Enter reaches the focused control before the window: the controls, all built by now, pass
    // their key presses by this window first.
    for (QWidget *control : findChildren<QWidget *>())
        control->installEventFilter(this);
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
    if (isRepeatedEnter(event)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace platform
