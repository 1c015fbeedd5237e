// SPDX-License-Identifier: MIT

#pragma once

#include "programstart.h"

#include <QString>

// Starts programPath with parameters, a command-line tail, as a detached process and returns
// whether the system started it. Shows nothing itself; result, when given, says why a start
// failed.
bool ExecuteProgram(
    QString programPath, QString parameters, platform::StartResult *result = nullptr);
