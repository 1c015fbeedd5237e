// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

// Starts programPath with parameters, a command-line tail, as a detached process and returns
// whether the system started it. Shows nothing itself.
bool ExecuteProgram(QString programPath, QString parameters);
