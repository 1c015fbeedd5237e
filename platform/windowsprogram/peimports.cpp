// SPDX-License-Identifier: MIT

#include "peimports.h"

#include "asciicase.h"
#include "pelayout.h"

#include <algorithm>

namespace platform {

namespace {

using namespace pe;

// More than any real image has, and few enough that a table that lies ends soon.
constexpr std::size_t mostSections = 96;
constexpr std::size_t mostDescriptors = 4096;
// A DLL's name, as the loader takes it (MAX_PATH).
constexpr std::size_t longestName = 260;

class Image
{
public:
    explicit Image(std::span<const unsigned char> bytes)
        : bytes_(bytes)
    { }

    template <typename Number>
    std::optional<Number> read(std::size_t offset) const
    {
        return pe::read<Number>(bytes_, offset);
    }

    std::size_t size() const { return bytes_.size(); }
    unsigned char at(std::size_t offset) const { return bytes_[offset]; }

private:
    std::span<const unsigned char> bytes_;
};

struct Section
{
    std::uint32_t address = 0; // relative to the image's base
    std::uint32_t span = 0; // in memory
    std::uint32_t rawSize = 0;
    std::uint32_t rawOffset = 0;
};

class Reader
{
public:
    explicit Reader(std::span<const unsigned char> bytes)
        : image_(bytes)
    { }

    std::optional<PeImports> read();

private:
    bool readHeaders();
    // Where in the file an address of the image lies, with at least one byte of the section's
    // data there.
    std::optional<std::size_t> offsetOf(std::uint64_t address) const;
    std::optional<std::string> nameAt(std::uint64_t address) const;
    void readImports();
    void readDelayImports();
    void add(const std::string &dll);

    Image image_;
    PeImports imports_;
    std::uint64_t imageBase_ = 0;
    std::uint32_t importTable_ = 0;
    std::uint32_t delayTable_ = 0;
    std::vector<Section> sections_;
};

std::optional<PeImports> Reader::read()
{
    if (!readHeaders())
        return std::nullopt;
    readImports();
    readDelayImports();
    return imports_;
}

bool Reader::readHeaders()
{
    if (image_.size() < 2 || image_.at(0) != 'M' || image_.at(1) != 'Z')
        return false;
    const auto peOffset = image_.read<std::uint32_t>(peOffsetField);
    if (!peOffset || image_.read<std::uint32_t>(*peOffset) != signature)
        return false;
    const std::size_t fileHeader = std::size_t(*peOffset) + 4;
    const auto machine = image_.read<std::uint16_t>(fileHeader);
    const auto sectionCount = image_.read<std::uint16_t>(fileHeader + 2);
    const auto optionalSize = image_.read<std::uint16_t>(fileHeader + 16);
    if (!machine || !sectionCount || !optionalSize || *sectionCount > mostSections)
        return false;
    imports_.machine = *machine;

    const std::size_t optional = fileHeader + fileHeaderSize;
    const auto magic = image_.read<std::uint16_t>(optional);
    if (magic != pe32Magic && magic != pe32PlusMagic)
        return false;
    imports_.is32Bit = magic == pe32Magic;
    // Where the two headers differ: the image base, and where the data directories begin.
    std::optional<std::uint64_t> base;
    if (imports_.is32Bit)
        base = image_.read<std::uint32_t>(optional + 28);
    else
        base = image_.read<std::uint64_t>(optional + 24);
    const std::size_t directoryCountField = optional + (imports_.is32Bit ? 92 : 108);
    const auto directoryCount = image_.read<std::uint32_t>(directoryCountField);
    if (!base || !directoryCount)
        return false;
    imageBase_ = *base;
    const std::size_t directories = directoryCountField + 4;
    const auto directoryAddress = [&](std::uint32_t index) -> std::uint32_t {
        if (index >= *directoryCount
            || directories + 8 * std::size_t(index) + 8 > optional + *optionalSize)
            return 0;
        return image_.read<std::uint32_t>(directories + 8 * std::size_t(index)).value_or(0);
    };
    importTable_ = directoryAddress(importDirectory);
    delayTable_ = directoryAddress(delayImportDirectory);

    const std::size_t table = optional + *optionalSize;
    for (std::size_t i = 0; i < *sectionCount; ++i) {
        const std::size_t header = table + i * sectionHeaderSize;
        // A header cut short is no section, even where the fields read here are whole.
        if (header > image_.size() || image_.size() - header < sectionHeaderSize)
            return false;
        const auto virtualSize = image_.read<std::uint32_t>(header + 8);
        const auto address = image_.read<std::uint32_t>(header + 12);
        const auto rawSize = image_.read<std::uint32_t>(header + 16);
        const auto rawOffset = image_.read<std::uint32_t>(header + 20);
        if (!virtualSize || !address || !rawSize || !rawOffset)
            return false;
        sections_.push_back({ *address, std::max(*virtualSize, *rawSize), *rawSize, *rawOffset });
    }
    return true;
}

std::optional<std::size_t> Reader::offsetOf(std::uint64_t address) const
{
    for (const Section &section : sections_) {
        if (address < section.address || address - section.address >= section.span)
            continue;
        const std::uint64_t within = address - section.address;
        // Past the section's data, the loader fills with zeros: no name or table lies there.
        if (within >= section.rawSize)
            return std::nullopt;
        const std::uint64_t offset = std::uint64_t(section.rawOffset) + within;
        if (offset >= image_.size())
            return std::nullopt;
        return static_cast<std::size_t>(offset);
    }
    return std::nullopt;
}

std::optional<std::string> Reader::nameAt(std::uint64_t address) const
{
    const std::optional<std::size_t> start = offsetOf(address);
    if (!start)
        return std::nullopt;
    std::string name;
    for (std::size_t offset = *start; offset < image_.size(); ++offset) {
        const unsigned char c = image_.at(offset);
        if (c == 0)
            return name.empty() ? std::nullopt : std::optional<std::string>(name);
        // What a file name of a DLL holds: printable ASCII, no folder, and room for its zero.
        if (c < 0x20 || c > 0x7e || c == '/' || c == '\\' || name.size() + 1 == longestName)
            return std::nullopt;
        name += static_cast<char>(c);
    }
    return std::nullopt;
}

void Reader::add(const std::string &dll)
{
    const auto sameName
        = [&dll](const std::string &other) { return equalIgnoringAsciiCase(dll, other); };
    if (std::none_of(imports_.dlls.begin(), imports_.dlls.end(), sameName))
        imports_.dlls.push_back(dll);
}

void Reader::readImports()
{
    if (importTable_ == 0)
        return;
    for (std::size_t i = 0; i < mostDescriptors; ++i) {
        const std::optional<std::size_t> descriptor
            = offsetOf(std::uint64_t(importTable_) + i * importDescriptorSize);
        if (!descriptor)
            return;
        const auto name = image_.read<std::uint32_t>(*descriptor + 12);
        const auto thunks = image_.read<std::uint32_t>(*descriptor + 16);
        // The table ends with a descriptor of zeros; one cut short ends it too.
        if (!name || !thunks || (*name == 0 && *thunks == 0))
            return;
        if (const std::optional<std::string> dll = nameAt(*name))
            add(*dll);
    }
}

void Reader::readDelayImports()
{
    if (delayTable_ == 0)
        return;
    for (std::size_t i = 0; i < mostDescriptors; ++i) {
        const std::optional<std::size_t> descriptor
            = offsetOf(std::uint64_t(delayTable_) + i * delayDescriptorSize);
        if (!descriptor)
            return;
        const auto attributes = image_.read<std::uint32_t>(*descriptor);
        const auto name = image_.read<std::uint32_t>(*descriptor + 4);
        if (!attributes || !name || *name == 0)
            return;
        // Old linkers wrote addresses of the loaded image here, not ones relative to its base.
        const bool relative = (*attributes & 1) != 0;
        if (!relative && *name < imageBase_)
            continue;
        if (const std::optional<std::string> dll = nameAt(relative ? *name : *name - imageBase_))
            add(*dll);
    }
}

} // namespace

std::optional<PeImports> readPeImports(std::span<const unsigned char> image)
{
    Reader reader(image);
    return reader.read();
}

} // namespace platform
