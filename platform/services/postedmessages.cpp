// SPDX-License-Identifier: MIT

#include "postedmessages.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace platform {

void postMessage(QWidget *owner, MessageKind kind, const QString &text)
{
    PostedMessages::of(owner)->post(kind, text);
}

PostedMessages::PostedMessages(QWidget *owner)
    : QObject(owner)
    , owner_(owner)
{
    retry_.setSingleShot(true);
    retry_.setInterval(100);
    connect(&retry_, &QTimer::timeout, this, &PostedMessages::showWaiting);
}

PostedMessages *PostedMessages::of(QWidget *owner)
{
    if (auto *posted = owner->findChild<PostedMessages *>(QString(), Qt::FindDirectChildrenOnly))
        return posted;
    return new PostedMessages(owner);
}

bool PostedMessages::isWaitingOrShown(const QString &text) const
{
    return (showing_ && shown_ == text)
        || std::any_of(waiting_.cbegin(), waiting_.cend(),
            [&text](const Message &message) { return message.text == text; });
}

void PostedMessages::post(MessageKind kind, const QString &text)
{
    if (isWaitingOrShown(text))
        return;
    waiting_.append({ kind, text });
    // Shown from the event loop, never from inside whatever posted it; a box of ours that is
    // open shows the rest once it is closed.
    if (!showing_ && !retry_.isActive())
        retry_.start(0);
}

void PostedMessages::showWaiting()
{
    if (showing_)
        return;
    // While another box is open, look again a moment later: it ends in a modal loop of its own,
    // which says nothing when it is done.
    if (QApplication::activeModalWidget()) {
        retry_.start();
        return;
    }
    QPointer<PostedMessages> alive(this);
    showing_ = true;
    while (!waiting_.isEmpty() && owner_->isVisible()) {
        const Message message = waiting_.takeFirst();
        shown_ = message.text;
        showMessage(message.kind, message.text);
        if (!alive)
            return;
    }
    showing_ = false;
    shown_.clear();
    // A window that was closed has no one to tell.
    waiting_.clear();
}

} // namespace platform
