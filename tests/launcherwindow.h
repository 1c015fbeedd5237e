// SPDX-License-Identifier: MIT

#pragma once

#include "unit1/unit1.h"

#include <memory>

// The launcher's window, built and shown as the program does it, and active; null when it could
// not be built or shown, with the reason given as a warning.
std::unique_ptr<TForm1> openLauncherWindow();
