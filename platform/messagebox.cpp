// SPDX-License-Identifier: MIT

#include "messagebox.h"

#include <QCloseEvent>
#include <QGuiApplication>

namespace platform {

namespace {

// Builds an application-modal box around a plain text and turns the way it ends into a
// MessageResult. The constructor settles the icon, the buttons and the keys' answers, ask() blocks
// in exec() and translates the code it returns, and closeEvent() gives that translation a code
// that no button has. showMessage() runs the whole sequence on a box that lives only for the call.
QMessageBox::Icon iconFor(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    }
    return QMessageBox::NoIcon;
}

} // namespace

MessageBox::MessageBox(
    MessageKind kind, const QString &text, MessageButtons buttons, QWidget *parent)
    : QMessageBox(parent)
    , message_(text)
{
    setWindowTitle(QGuiApplication::applicationDisplayName());
    setIcon(iconFor(kind));
    // Without this Qt guesses the format, and a text that looks like HTML would be shown as
    // markup.
    setTextFormat(Qt::PlainText);
    setText(displayText(text));
    setWindowModality(Qt::ApplicationModal);
    if (buttons == MessageButtons::YesNo) {
        setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        setDefaultButton(QMessageBox::Yes);
        setEscapeButton(QMessageBox::No);
    } else {
        setStandardButtons(QMessageBox::Ok);
        setDefaultButton(QMessageBox::Ok);
        setEscapeButton(QMessageBox::Ok);
    }
}

// Works on a copy, so message_ keeps the carriage returns that the label does not show.
QString MessageBox::displayText(const QString &message)
{
    QString shown = message;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

MessageResult MessageBox::ask()
{
    switch (exec()) {
    case QMessageBox::Ok:
        return MessageResult::Ok;
    case QMessageBox::Yes:
        return MessageResult::Yes;
    case QMessageBox::No:
        return MessageResult::No;
    // The code closeEvent() passes to done() ends up here.
    default:
        return MessageResult::Cancel;
    }
}

void MessageBox::closeEvent(QCloseEvent *event)
{
    // Qt would answer with the escape button; the close box is an answer of its own.
    event->accept();
    // Ends exec() with Cancel although the box has no such button, so ask() can tell the close box
    // from Escape.
    done(QMessageBox::Cancel);
}

MessageResult showMessage(MessageKind kind, const QString &text, MessageButtons buttons)
{
    MessageBox box(kind, text, buttons);
    return box.ask();
}

} // namespace platform
