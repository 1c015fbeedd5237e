// SPDX-License-Identifier: MIT

#include "programstart.h"

#include "programstart_p.h"

namespace platform {

// Answers an empty program name with Failed itself and leaves every other start to the platform's
// implementation.
StartResult startDetached(const std::string &program, const std::string &parameters)
{
    if (program.empty())
        return StartResult::Failed;
    return detail::startDetachedOnPlatform(program, parameters);
}

} // namespace platform
