// SPDX-License-Identifier: MIT
// Starting the game from the event loop's program: the loop watches for the game's end and
// collects it, so that nothing blocks and no zombie remains.

#pragma once

#include "programstart.h"

#include <QObject>
#include <QString>

#include <functional>

// Called from the event loop when a program that the system started ends as its loader ends
// when it could not load it (ProgramEnd::Kind::LoadFailed or WineLoadFailed).
using LoadFailureHandler = std::function<void(const platform::ProgramEnd &)>;

// Starts program with parameters as platform::startDetached() does, and has the application's
// event loop collect its end, even after the window that asked for the start has gone.
// onLoadFailure, when given, hears of a start that failed after all, for as long as receiver
// lives.
platform::StartResult startAndWatchExit(const QString &program, const QString &parameters,
    const QObject *receiver = nullptr, LoadFailureHandler onLoadFailure = {});
