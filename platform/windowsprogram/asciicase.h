// SPDX-License-Identifier: MIT
// Windows matches the names of files and DLLs regardless of case, and they are ASCII where it
// matters here: case folded without the locale.

#pragma once

#include <algorithm>
#include <string>

namespace platform {

constexpr char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string asciiLowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), asciiLower);
    return text;
}

inline bool equalIgnoringAsciiCase(const std::string &one, const std::string &other)
{
    return std::equal(one.begin(), one.end(), other.begin(), other.end(),
        [](char a, char b) { return asciiLower(a) == asciiLower(b); });
}

} // namespace platform
