// SPDX-License-Identifier: MIT

#include "executeprogram.h"

// Hands the start to startAndWatchExit() and splits its outcome: a plain yes or no returned, the
// exact reason through result.
bool ExecuteProgram(QString programPath, QString parameters, platform::StartResult *result,
    const QObject *receiver, LoadFailureHandler onLoadFailure)
{
    const platform::StartResult started
        = startAndWatchExit(programPath, parameters, receiver, std::move(onLoadFailure));
    if (result)
        *result = started;
    return started == platform::StartResult::Started;
}
