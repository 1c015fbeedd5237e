// SPDX-License-Identifier: MIT

#include "heldenterfilter.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace platform {

namespace {

// The longest a keyboard waits before it repeats a held key, in milliseconds: a second on
// Windows, and two at most in the desktops' settings.
constexpr quint64 longestRepeatDelay = 2000;

bool isModifier(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return true;
    default:
        return false;
    }
}

} // namespace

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
    if (!state) {
        // Another key pressed ends any repeat of Return and Enter; a modifier does not.
        if (event->type() == QEvent::KeyPress && !isModifier(key->key()))
            return_.interrupted = enter_.interrupted = true;
        return false;
    }
    const quint64 at = key->timestamp();
    if (event->type() == QEvent::KeyRelease) {
        state->down = false;
        state->releasedAt = at;
        return false;
    }
    // Qt's own flag, too, can outlive a lost release: on Windows, a press of a key whose release
    // Qt has not seen comes as a flagged repeat, after a release of the same timestamp.
    const bool inRepeatTime
        = !state->interrupted && state->pressedAt && at - *state->pressedAt <= longestRepeatDelay;
    const bool repeated
        = inRepeatTime && (state->down || key->isAutoRepeat() || state->releasedAt == at);
    state->down = true;
    state->interrupted = false;
    state->pressedAt = at;
    return repeated;
}

} // namespace platform
