// SPDX-License-Identifier: MIT

#include "form.h"

#include "placement.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace platform {

Form::Form(QWidget *parent)
    : QDialog(parent)
{
    // A dialog border with the system menu and the close box only: no minimise, maximise or
    // context-help button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Enter reaches the window's controls through the application first.
    if (QCoreApplication *application = QCoreApplication::instance())
        application->installEventFilter(this);
}

bool Form::eventFilter(QObject *watched, QEvent *event)
{
    // A held Enter repeats: only the first press activates a button, whichever control of this
    // window has the focus, so that one long press does not act again and again.
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const auto *widget = qobject_cast<QWidget *>(watched);
        if (key->isAutoRepeat() && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && widget && widget->window() == this)
            return true;
    }
    return QDialog::eventFilter(watched, event);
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
    QDialog::keyPressEvent(event);
}

} // namespace platform
