// SPDX-License-Identifier: MIT
// The caption of the launcher's window and of its message boxes: the program's name and the
// version the build gives, as a string literal that the tests' own texts are joined to.

#pragma once

#define LAUNCHER_CAPTION "Skeldrum v" SKELDRUM_VERSION
