// SPDX-License-Identifier: MIT
// What the player is told when the game does not start: the words only, from what the start
// and the game's end found.

#pragma once

#include "programstart.h"

#include <QString>

// A start that the system refused.
QString failedStartMessage(platform::StartResult result);

// A game that the system started, and that then could not be loaded.
QString loadFailureMessage(const platform::ProgramEnd &end);
