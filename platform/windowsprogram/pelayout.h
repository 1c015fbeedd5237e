// SPDX-License-Identifier: MIT
// The layout of a Windows program's headers and import tables, as Microsoft's "PE Format" gives
// it, and the little-endian reads they are made of.

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace platform::pe {

// The "MZ" header, and the field of it that points to the PE signature.
constexpr std::size_t mzHeaderSize = 0x40;
constexpr std::size_t peOffsetField = 0x3c;
constexpr std::uint32_t signature = 0x00004550u; // "PE\0\0"
// The file header, after the signature: the machine is its first field.
constexpr std::size_t fileHeaderSize = 20;
constexpr std::uint16_t machineI386 = 0x14c;
// The optional header's magic: PE32 or PE32+.
constexpr std::uint16_t pe32Magic = 0x10b;
constexpr std::uint16_t pe32PlusMagic = 0x20b;
constexpr std::size_t sectionHeaderSize = 40;
// Data directories, and the descriptors of the tables they point to.
constexpr std::uint32_t importDirectory = 1;
constexpr std::uint32_t delayImportDirectory = 13;
constexpr std::size_t importDescriptorSize = 20;
constexpr std::size_t delayDescriptorSize = 32;

// The little-endian number at offset, if all of its bytes are there.
template <typename Number>
std::optional<Number> read(std::span<const unsigned char> bytes, std::size_t offset)
{
    if (offset > bytes.size() || bytes.size() - offset < sizeof(Number))
        return std::nullopt;
    Number value = 0;
    for (std::size_t i = sizeof(Number); i-- > 0;)
        value = static_cast<Number>(value << 8 | bytes[offset + i]);
    return value;
}

} // namespace platform::pe
