// SPDX-License-Identifier: MIT

#include "messagebox.h"

#include "placement.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>

namespace platform {

namespace {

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

// The text with its carriage returns turned into the line breaks the box shows.
QString displayText(const QString &message)
{
    QString shown = message;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

} // namespace

MessageBox::MessageBox(
    MessageKind kind, const QString &text, MessageButtons buttons, QWidget *parent)
    : QMessageBox(parent)
    , message_(text)
{
    setWindowTitle(QGuiApplication::applicationDisplayName());
    setIcon(iconFor(kind));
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

MessageResult MessageBox::ask()
{
    switch (exec()) {
    case QMessageBox::Ok:
        return MessageResult::Ok;
    case QMessageBox::Yes:
        return MessageResult::Yes;
    case QMessageBox::No:
        return MessageResult::No;
    default:
        return MessageResult::Cancel;
    }
}

void MessageBox::showEvent(QShowEvent *event)
{
    // A short message must not leave the caption cut short: the box keeps room for it beside
    // the title bar's buttons, which the box sizes itself to when it is shown.
    if (auto *grid = qobject_cast<QGridLayout *>(layout()); grid && !captionRoom_) {
        const int captionWidth = fontMetrics().horizontalAdvance(windowTitle()) * 3 / 2 + 110;
        captionRoom_ = new QSpacerItem(captionWidth, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
        grid->addItem(captionRoom_, grid->rowCount(), 0, 1, grid->columnCount());
    }
    QMessageBox::showEvent(event);
    // Sized by now, and not yet on the screen.
    centreOnScreen(this);
}

void MessageBox::closeEvent(QCloseEvent *event)
{
    // Qt would answer with the escape button; the close box is an answer of its own.
    event->accept();
    done(QMessageBox::Cancel);
}

MessageResult showMessage(MessageKind kind, const QString &text, MessageButtons buttons)
{
    MessageBox box(kind, text, buttons);
    return box.ask();
}

} // namespace platform
