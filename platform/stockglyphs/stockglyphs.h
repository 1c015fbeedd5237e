// SPDX-License-Identifier: MIT
// The glyphs Qt's styles carry for the stock dialog buttons, as images.

#pragma once

#include <QImage>

namespace platform {

// The style's built-in glyph called name ("ok", "close") at size pixels square (16 or 32); a
// null image if the style has none.
QImage stockGlyphImage(const char *name, int size);

} // namespace platform
