// SPDX-License-Identifier: MIT
// The launch parameter string: the command-line tail that opens a level in recording mode, with
// the player's character, game type and difficulty.

#pragma once

#include <QString>

// The window's choices, one flag for each choice that adds an option. Jazz, the game's default
// character, adds none.
struct LaunchChoices
{
    bool spaz = false;
    bool lori = false;
    bool battle = false;
    bool treasure = false;
    bool race = false;
    bool coop = false;
    bool easy = false;
    bool medium = false;
    bool hard = false;
};

// The level path, then "-record", then the option of each choice that is set, in the order of
// LaunchChoices, each followed by one space, so that the string always ends with a space. The
// level path is quoted when it holds a space, a tab or a double quote, so that the game gets it
// as one argument; any other path goes in exactly as typed.
QString launchParameters(const QString &levelPath, const LaunchChoices &choices);
