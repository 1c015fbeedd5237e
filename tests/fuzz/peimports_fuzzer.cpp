// SPDX-License-Identifier: MIT
// libFuzzer's entry for the PE import reader: any bytes at all, as a file made to harm could
// hold. The sanitizers it is built with report what the reader does wrong; it must also always
// end, and name only DLLs whose names it found whole.

#include "peimports.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, std::size_t size)
{
    const auto imports = platform::readPeImports({ data, size });
    if (imports) {
        for (const std::string &dll : imports->dlls) {
            if (dll.empty() || dll.size() > 260)
                std::abort();
        }
    }
    return 0;
}
