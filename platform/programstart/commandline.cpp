// SPDX-License-Identifier: MIT

#include "commandline.h"

namespace platform {

namespace {

bool isSeparator(char c)
{
    return c == ' ' || c == '\t';
}

bool needsQuotes(std::string_view argument)
{
    return argument.empty() || argument.find_first_of(" \t\"") != std::string_view::npos;
}

} // namespace

std::string quoteArgument(std::string_view argument)
{
    if (!needsQuotes(argument))
        return std::string(argument);

    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') {
            // Each backslash before a quote is read back as half of a pair, and the quote itself
            // needs one more to be taken literally.
            quoted.append(2 * backslashes + 1, '\\');
        } else {
            quoted.append(backslashes, '\\');
        }
        backslashes = 0;
        quoted += c;
    }
    // Backslashes before the closing quote would escape it unless doubled.
    quoted.append(2 * backslashes, '\\');
    quoted += '"';
    return quoted;
}

std::vector<std::string> splitArguments(std::string_view commandLine)
{
    std::vector<std::string> arguments;
    const std::size_t end = commandLine.size();
    std::size_t i = 0;
    for (;;) {
        while (i < end && isSeparator(commandLine[i]))
            ++i;
        if (i == end)
            return arguments;

        std::string argument;
        bool inQuotes = false;
        while (i < end && (inQuotes || !isSeparator(commandLine[i]))) {
            const char c = commandLine[i];
            if (c == '\\') {
                std::size_t backslashes = 0;
                while (i < end && commandLine[i] == '\\') {
                    ++backslashes;
                    ++i;
                }
                if (i < end && commandLine[i] == '"') {
                    // 2n backslashes and a quote: n backslashes, and the quote still counts.
                    // 2n+1 backslashes and a quote: n backslashes and a literal quote.
                    argument.append(backslashes / 2, '\\');
                    if (backslashes % 2 == 1) {
                        argument += '"';
                        ++i;
                    }
                } else {
                    argument.append(backslashes, '\\');
                }
            } else if (c == '"') {
                if (inQuotes && i + 1 < end && commandLine[i + 1] == '"') {
                    // Two quotes inside a quoted part stand for one literal quote.
                    argument += '"';
                    i += 2;
                } else {
                    inQuotes = !inQuotes;
                    ++i;
                }
            } else {
                argument += c;
                ++i;
            }
        }
        arguments.push_back(std::move(argument));
    }
}

std::string joinCommandLine(std::string_view program, std::string_view parameters)
{
    std::string commandLine = quoteArgument(program);
    if (!parameters.empty()) {
        commandLine += ' ';
        commandLine += parameters;
    }
    return commandLine;
}

} // namespace platform
