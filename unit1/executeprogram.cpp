// SPDX-License-Identifier: MIT

#include "executeprogram.h"

#include "eventloopstart.h"

bool ExecuteProgram(QString programPath, QString parameters, platform::StartResult *result)
{
    const platform::StartResult started = platform::startFromEventLoop(programPath, parameters);
    if (result)
        *result = started;
    return started == platform::StartResult::Started;
}
