// SPDX-License-Identifier: MIT

#include "launchparameters.h"

#include "commandline.h"

#include <utility>

// Builds the tail in one pass: the path, the fixed option, then a walk over a table of flags.
QString launchParameters(const QString &levelPath, const LaunchChoices &choices)
{
    // Both conversions use UTF-8, so accented letters in the path survive the trip through
    // std::string.
    QString parameters = QString::fromStdString(platform::quoteArgument(levelPath.toStdString()));
    parameters += QLatin1String(" -record ");

    // Each choice adds its option on its own; the window's groups keep one choice each.
    const std::pair<bool, const char *> options[] = {
        { choices.spaz, "-spaz " },
        { choices.lori, "-lori " },
        { choices.battle, "-battle " },
        { choices.treasure, "-treasure " },
        { choices.race, "-race " },
        { choices.coop, "-coop " },
        { choices.easy, "-easy " },
        { choices.medium, "-medium " },
        { choices.hard, "-hard " },
    };
    // With spaz and hard set, a.j2l gives "a.j2l -record -spaz -hard "; each option's own trailing
    // space separates it from the next.
    for (const auto &[chosen, option] : options) {
        if (chosen)
            parameters += QLatin1String(option);
    }
    return parameters;
}
