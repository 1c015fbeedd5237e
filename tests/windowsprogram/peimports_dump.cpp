// SPDX-License-Identifier: MIT
// Prints what the PE reader makes of each file named, a line each, for a test that compares it
// with another reader: "-" for a file it refuses, else "32" or "64", the machine in hex, and the
// DLLs in the reader's order, each after a tab.
//   peimports_dump FILE...

#include "peimports.h"

#include <cstdio>
#include <fstream>
#include <vector>

int main(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        std::ifstream file(argv[i], std::ios::binary | std::ios::ate);
        std::vector<unsigned char> bytes(file ? static_cast<std::size_t>(file.tellg()) : 0);
        if (!file || !file.seekg(0)
            || !file.read(reinterpret_cast<char *>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()))) {
            std::fprintf(stderr, "peimports_dump: cannot read %s\n", argv[i]);
            return 2;
        }
        const std::optional<platform::PeImports> imports = platform::readPeImports(bytes);
        if (!imports) {
            std::printf("-\n");
            continue;
        }
        std::printf("%s %x", imports->is32Bit ? "32" : "64", imports->machine);
        for (const std::string &dll : imports->dlls)
            std::printf("\t%s", dll.c_str());
        std::printf("\n");
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
