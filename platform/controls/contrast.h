// SPDX-License-Identifier: MIT
// Whether one colour reads against another.

#pragma once

class QColor;

namespace platform {

// The contrast ratio of two colours, from 1 (the same) to 21 (black on white), as WCAG 2
// defines it.
double contrastRatio(const QColor &one, const QColor &other);

} // namespace platform
