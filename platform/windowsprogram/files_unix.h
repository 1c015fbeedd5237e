// SPDX-License-Identifier: MIT
// What the Windows-program checks ask of the file system.

#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// Whether the path names a folder, through any links.
bool isFolder(const std::string &path);

// The whole of a regular file no larger than largest bytes; nothing for anything else, or when
// it cannot be read. Never waits on a FIFO or a device.
std::optional<std::vector<unsigned char>> readWholeFile(const std::string &path, long long largest);

} // namespace platform
