// SPDX-License-Identifier: MIT
// Messages that arrive from the event loop (a game's end, say), shown one box at a time: each
// waits until no modal box is open, so that no modal loop runs inside another, and a text
// already waiting or shown is not shown twice.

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
