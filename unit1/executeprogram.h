// SPDX-License-Identifier: MIT

#pragma once

#include "eventloopstart.h"
#include "programstart.h"

#include <QString>

// Starts programPath with parameters, a command-line tail, as a detached process and returns
// whether the system started it. Shows nothing itself; result, when given, says why a start
// failed. A start that the system reported as a success can still fail as the program is
// loaded: onLoadFailure then hears of it from the event loop, while receiver lives.
bool ExecuteProgram(QString programPath, QString parameters,
    platform::StartResult *result = nullptr, const QObject *receiver = nullptr,
    LoadFailureHandler onLoadFailure = {});
