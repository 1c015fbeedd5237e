// SPDX-License-Identifier: MIT

#include "executeprogram.h"

bool ExecuteProgram(QString programPath, QString parameters, platform::StartResult *result)
{
    const platform::StartResult started
        = platform::startDetached(programPath.toStdString(), parameters.toStdString());
    if (result)
        *result = started;
    return started == platform::StartResult::Started;
}
