// SPDX-License-Identifier: MIT

#include "heldenter.h"

#include "heldenter_p.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace platform {

HeldEnterFilter::HeldEnterFilter(QGuiApplication *application)
    : QObject(application)
{
#ifdef Q_OS_WIN
    native_ = std::make_unique<WindowsEnterRepeats>();
#else
    // Only the xcb plugin hands its events to native filters (the offscreen one has an X11
    // interface too, for OpenGL).
    auto *x11 = application->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 && x11->connection() && QGuiApplication::platformName() == QLatin1String("xcb"))
        native_ = std::make_unique<XcbEnterRepeats>(XcbEnterRepeats::mappingOf(x11->connection()));
#endif
    if (native_)
        application->installNativeEventFilter(native_.get());
    else
        application->installEventFilter(this);
}

// The native filter takes itself off the event dispatcher as it goes.
HeldEnterFilter::~HeldEnterFilter() = default;

void HeldEnterFilter::install()
{
    auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!application
        || application->findChild<HeldEnterFilter *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    new HeldEnterFilter(application);
}

bool HeldEnterFilter::eventFilter(QObject *watched, QEvent *event)
{
    // A key event reaches the window first, once, and is then passed on to the focused control
    // and its parents: only that first delivery is looked at, and eating it there stops it.
    if (event->type() != QEvent::KeyPress || !watched->isWindowType())
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->isAutoRepeat();
}

} // namespace platform
