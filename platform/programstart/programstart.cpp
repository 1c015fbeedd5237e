// SPDX-License-Identifier: MIT

#include "programstart.h"

#include "programstart_p.h"

namespace platform {

StartResult startDetached(
    const std::string &program, const std::string &parameters, ExitWatch *watch)
{
    if (watch)
        *watch = {};
    if (program.empty())
        return StartResult::Failed;
    // A null character would end the string the system is given, and the program would get
    // less than was asked for.
    if (program.find('\0') != std::string::npos || parameters.find('\0') != std::string::npos)
        return StartResult::NullCharacter;
    return detail::startDetachedOnPlatform(program, parameters, watch);
}

} // namespace platform
