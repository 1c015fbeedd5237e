// SPDX-License-Identifier: MIT
// Bytes as hexadecimal digits, as the fake games write every string into their reports, so
// that any byte comes through a line-based file unharmed.

#pragma once

#include <string>

inline std::string hex(const std::string &bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (const unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}
