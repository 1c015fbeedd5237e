// SPDX-License-Identifier: MIT

#include "heldenterfilter.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace platform {

HeldEnterFilter::HeldEnterFilter(QObject *application)
    : QObject(application)
{
    application->installEventFilter(this);
}

void HeldEnterFilter::install()
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application
        || application->findChild<HeldEnterFilter *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    new HeldEnterFilter(application);
}

HeldEnterFilter::KeyState *HeldEnterFilter::stateOf(const QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Return:
        return &return_;
    case Qt::Key_Enter:
        return &enter_;
    default:
        return nullptr;
    }
}

bool HeldEnterFilter::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ApplicationStateChange:
        // A key released while another program had the keyboard is never seen here: forget
        // what was down when the application loses the keyboard.
        if (QGuiApplication::applicationState() != Qt::ApplicationActive)
            return_ = enter_ = {};
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        break;
    default:
        return false;
    }
    // A key event reaches the window first, once, and is then passed on to the focused control
    // and its parents: only that first delivery is looked at, and eating it there stops it.
    if (!watched->isWindowType())
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    KeyState *state = stateOf(key);
    if (!state)
        return false;
    if (event->type() == QEvent::KeyRelease) {
        *state = { false, key->timestamp() };
        return false;
    }
    const bool repeated
        = state->down || key->isAutoRepeat() || state->releasedAt == key->timestamp();
    state->down = true;
    return repeated;
}

} // namespace platform
