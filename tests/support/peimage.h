// SPDX-License-Identifier: MIT
// Windows program images made by the tests, with just the tables they are about.

#pragma once

#include <QByteArray>

#include <cstdint>
#include <initializer_list>

// An image of one section at address 0x1000 and file offset 0x200, with the headers of a PE32
// or PE32+ program in front, its import and delay-import directories pointing where asked.
class ImageBuilder
{
public:
    static constexpr std::uint32_t sectionAddress = 0x1000;
    static constexpr std::uint32_t sectionOffset = 0x200;

    explicit ImageBuilder(bool is32Bit)
        : is32Bit_(is32Bit)
        , bytes_(sectionOffset, '\0')
    { }

    // Puts bytes in the section at offset within it; returns their address.
    std::uint32_t put(std::uint32_t within, const QByteArray &data)
    {
        const qsizetype at = sectionOffset + within;
        if (bytes_.size() < at + data.size())
            bytes_.resize(at + data.size(), '\0');
        bytes_.replace(at, data.size(), data);
        return sectionAddress + within;
    }

    std::uint32_t putName(std::uint32_t within, const char *name)
    {
        return put(within, QByteArray(name) + '\0');
    }

    // An import descriptor: name address and thunks, the rest zero.
    static QByteArray importDescriptor(std::uint32_t name, std::uint32_t thunks = 0x2000)
    {
        return numbers({ 0, 0, 0, name, thunks });
    }

    static QByteArray delayDescriptor(std::uint32_t attributes, std::uint32_t name)
    {
        return numbers({ attributes, name, 0, 0, 0, 0, 0, 0 });
    }

    static QByteArray numbers(std::initializer_list<std::uint32_t> values)
    {
        QByteArray data;
        for (const std::uint32_t value : values) {
            for (int i = 0; i < 4; ++i)
                data.append(char(value >> (8 * i) & 0xff));
        }
        return data;
    }

    QByteArray build(std::uint32_t importTable, std::uint32_t delayTable,
        std::uint64_t imageBase = 0x400000) const
    {
        QByteArray image = bytes_;
        const auto set = [&image](qsizetype at, std::uint64_t value, int size) {
            for (int i = 0; i < size; ++i)
                image[at + i] = char(value >> (8 * i) & 0xff);
        };
        image[0] = 'M';
        image[1] = 'Z';
        set(0x3c, 0x40, 4);
        image.replace(0x40, 4, QByteArray("PE\0\0", 4));
        const qsizetype fileHeader = 0x44;
        const qsizetype optionalSize = is32Bit_ ? 224 : 240;
        set(fileHeader, is32Bit_ ? 0x14c : 0x8664, 2);
        set(fileHeader + 2, 1, 2); // one section
        set(fileHeader + 16, optionalSize, 2);
        const qsizetype optional = fileHeader + 20;
        set(optional, is32Bit_ ? 0x10b : 0x20b, 2);
        if (is32Bit_)
            set(optional + 28, imageBase, 4);
        else
            set(optional + 24, imageBase, 8);
        const qsizetype directories = optional + (is32Bit_ ? 96 : 112);
        set(directories - 4, 16, 4);
        set(directories + 8 * 1, importTable, 4);
        set(directories + 8 * 13, delayTable, 4);
        const qsizetype section = optional + optionalSize;
        const std::uint32_t rawSize = std::uint32_t(bytes_.size()) - sectionOffset;
        set(section + 8, rawSize, 4); // virtual size
        set(section + 12, sectionAddress, 4);
        set(section + 16, rawSize, 4);
        set(section + 20, sectionOffset, 4);
        return image;
    }

private:
    bool is32Bit_;
    QByteArray bytes_;
};
