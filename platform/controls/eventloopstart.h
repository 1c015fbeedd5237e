// SPDX-License-Identifier: MIT
// Starting a detached program from a Qt program, whose event loop collects the program's exit.

#pragma once

#include "programstart.h"

#include <QString>

namespace platform {

// Starts program with parameters as startDetached() does. Where the started program stays
// this process's child until it ends, the application's event loop waits for that end and
// collects it, so that nothing blocks and no zombie remains, even after the window that asked
// for the start has gone.
StartResult startFromEventLoop(const QString &program, const QString &parameters);

} // namespace platform
