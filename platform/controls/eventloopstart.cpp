// SPDX-License-Identifier: MIT

#include "eventloopstart.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>

namespace platform {

StartResult startAndWatchExit(const QString &program, const QString &parameters,
    const QObject *receiver, LoadFailureHandler onLoadFailure)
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
    QObject::connect(ended, &QSocketNotifier::activated, ended,
        [ended, watch, receiver = QPointer<const QObject>(receiver),
            onLoadFailure = std::move(onLoadFailure)]() mutable {
            // Off before the descriptor closes, so the event loop no longer polls it.
            ended->setEnabled(false);
            const ProgramEnd end = collectExit(watch);
            ended->deleteLater();
            // A receiver that is gone, or never was, hears nothing.
            if (end != ProgramEnd::Ran && receiver && onLoadFailure)
                onLoadFailure(end);
        });
    return result;
}

} // namespace platform
