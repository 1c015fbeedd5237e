// SPDX-License-Identifier: MIT
// Starting a detached program from a Qt program, whose event loop watches for the program's
// exit and collects it.

#pragma once

#include "programstart.h"

#include <QObject>
#include <QString>

#include <functional>

namespace platform {

// Called from the event loop when a program that the system started ends as its loader ends
// when it could not load it (ProgramEnd::LoadFailed or WineLoadFailed).
using LoadFailureHandler = std::function<void(ProgramEnd)>;

// Starts program with parameters as startDetached() does. Where the started program stays
// this process's child until it ends, the application's event loop waits for that end and
// collects it, so that nothing blocks and no zombie remains, even after the window that asked
// for the start has gone. onLoadFailure, when given, hears of a start that failed after all,
// for as long as receiver lives.
StartResult startAndWatchExit(const QString &program, const QString &parameters,
    const QObject *receiver = nullptr, LoadFailureHandler onLoadFailure = {});

} // namespace platform
