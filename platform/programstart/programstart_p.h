// SPDX-License-Identifier: MIT
// The part of the program start that each platform provides.

#pragma once

#include "programstart.h"

namespace platform::detail {

// startDetached() once the checks common to every platform have passed: program is not empty,
// and no string holds a null character. watch, when given, has been reset.
StartResult startDetachedOnPlatform(
    const std::string &program, const std::string &parameters, ExitWatch *watch);

} // namespace platform::detail
