// SPDX-License-Identifier: MIT
// The part of the program start that each platform provides.

#pragma once

#include "programstart.h"

namespace platform::detail {

// startDetached() once the checks common to every platform have passed: program is not empty.
StartResult startDetachedOnPlatform(const std::string &program, const std::string &parameters);

} // namespace platform::detail
