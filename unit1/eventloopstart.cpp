// SPDX-License-Identifier: MIT

#include "eventloopstart.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>

using platform::ProgramEnd;

platform::StartResult startAndWatchExit(const QString &program, const QString &parameters,
    const QObject *receiver, LoadFailureHandler onLoadFailure)
{
    QCoreApplication *application = QCoreApplication::instance();
    platform::ExitWatch watch;
    const platform::StartResult result = platform::startDetached(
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
            const ProgramEnd end = platform::collectExit(watch);
            ended->deleteLater();
            // A receiver that is gone, or never was, hears nothing.
            if (end.kind != ProgramEnd::Kind::Ran && receiver && onLoadFailure)
                onLoadFailure(end);
        });
    return result;
}
