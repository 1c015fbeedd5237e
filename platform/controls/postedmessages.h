// SPDX-License-Identifier: MIT
// Messages that arrive while the program waits for events, shown one box at a time.
//
// A message posted from the event loop (a program's end, say) may arrive while a message box is
// already open, whose modal loop is running: opening another box there would stack one modal
// loop inside the other. Posted messages wait instead until no modal box is open, and then show
// in turn, while their window is shown; a text already waiting or on the screen is not shown
// twice.

#pragma once

#include "messagebox.h"

#include <QList>
#include <QObject>
#include <QTimer>

class QWidget;

namespace platform {

// Shows an OK box with text once no modal box is open, if owner is still shown then.
void postMessage(QWidget *owner, MessageKind kind, const QString &text);

class PostedMessages : public QObject
{
    Q_OBJECT

public:
    // Those of owner, made with its first message and gone with it.
    static PostedMessages *of(QWidget *owner);

    void post(MessageKind kind, const QString &text);

private:
    explicit PostedMessages(QWidget *owner);
    void showWaiting();
    bool isWaitingOrShown(const QString &text) const;

    struct Message
    {
        MessageKind kind;
        QString text;
    };
    QWidget *owner_;
    QList<Message> waiting_;
    QString shown_; // the text of the box that is open, if one is
    bool showing_ = false;
    QTimer retry_; // shows the waiting messages: at once, or 100 ms on while a box is open
};

} // namespace platform
