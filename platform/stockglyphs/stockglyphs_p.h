// SPDX-License-Identifier: MIT
// The glyphs' pixels as the build compiles them in.

#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

struct StockGlyphPixels
{
    const char *name;
    int size;
    const std::uint32_t *pixels; // size × size, row by row, as QImage::Format_ARGB32
};

extern const StockGlyphPixels stockGlyphPixels[];
extern const std::size_t stockGlyphPixelsCount;

} // namespace platform
