// SPDX-License-Identifier: MIT

#include "fixedframe.h"

namespace platform {

// The window's styles, set from its flags by Qt, are all Windows goes by.
void declareFixedFrame(QWindow *) { }

} // namespace platform
