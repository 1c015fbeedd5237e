// SPDX-License-Identifier: MIT

#include "stockglyphs.h"
#include "stockglyphs_p.h"

#include <cstring>

namespace platform {

QImage stockGlyphImage(const char *name, int size)
{
    for (std::size_t i = 0; i < stockGlyphPixelsCount; ++i) {
        const StockGlyphPixels &glyph = stockGlyphPixels[i];
        if (glyph.size != size || std::strcmp(glyph.name, name) != 0)
            continue;
        // Read where it lies in the program, without a copy.
        return QImage(reinterpret_cast<const uchar *>(glyph.pixels), size, size,
            size * int(sizeof *glyph.pixels), QImage::Format_ARGB32);
    }
    return {};
}

} // namespace platform
