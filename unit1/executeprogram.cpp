// SPDX-License-Identifier: MIT

#include "executeprogram.h"

#include "platform/programstart.h"

bool ExecuteProgram(QString programPath, QString parameters)
{
    return platform::startDetached(programPath.toStdString(), parameters.toStdString())
        == platform::StartResult::Started;
}
