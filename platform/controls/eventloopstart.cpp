// SPDX-License-Identifier: MIT

#include "eventloopstart.h"

#include <QCoreApplication>
#include <QSocketNotifier>

namespace platform {

StartResult startFromEventLoop(const QString &program, const QString &parameters)
{
    QCoreApplication *application = QCoreApplication::instance();
    ExitWatch watch;
    const StartResult result = startDetached(
        program.toStdString(), parameters.toStdString(), application ? &watch : nullptr);
    if (watch.descriptor < 0)
        return result;

    // Owned by the application, which outlives every window.
    auto *ended = new QSocketNotifier(
        static_cast<qintptr>(watch.descriptor), QSocketNotifier::Read, application);
    QObject::connect(ended, &QSocketNotifier::activated, ended, [ended, watch]() mutable {
        // Off before the descriptor closes, so the event loop no longer polls it.
        ended->setEnabled(false);
        collectExit(watch);
        ended->deleteLater();
    });
    return result;
}

} // namespace platform
