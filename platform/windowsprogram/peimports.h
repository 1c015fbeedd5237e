// SPDX-License-Identifier: MIT
// The DLLs a Windows program or DLL names for the system's loader: those of its import table
// and of its delay-import table, read from the file's bytes.
//
// Free of Qt and of any system's headers. The bytes may be anything, a file made to harm
// included: every offset, size and count is checked against the bytes before it is followed,
// the tables are read no further than they can reach, and a name runs no longer than a DLL's
// name can. What does not add up is no program.

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct PeImports
{
    bool is32Bit = false; // a PE32 image; a PE32+ one otherwise
    std::uint16_t machine = 0; // the file header's machine: 0x14c for i386, 0x8664 for x86-64
    std::vector<std::string> dlls; // in the tables' order, imports first; each name once
};

// The DLLs the image names, or nothing when the bytes are not a whole PE image whose tables can
// be read.
std::optional<PeImports> readPeImports(std::span<const unsigned char> image);

} // namespace platform
