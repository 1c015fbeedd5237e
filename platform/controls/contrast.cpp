// SPDX-License-Identifier: MIT

#include "contrast.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace platform {

double contrastRatio(const QColor &one, const QColor &other)
{
    const auto luminance = [](const QColor &colour) {
        const auto linear = [](float channel) {
            // Undoes the sRGB transfer curve, as the weights below hold for linear light only.
            return channel <= 0.04045f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        // Alpha is not read, so a translucent colour counts as opaque.
        const QColor rgb = colour.toRgb();
        return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF())
            + 0.0722 * linear(rgb.blueF());
    };
    const double a = luminance(one);
    const double b = luminance(other);
    // The lighter goes on top, so argument order does not matter; white and black give 1.05 / 0.05
    // = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

} // namespace platform
