// SPDX-License-Identifier: MIT
// Cases of quoting and splitting command lines, shared by the Qt tests and by the Windows
// tests, which are built without Qt.

#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

namespace commandlinecases {

// The views point at string literals, which last as long as the program, so a case can be copied
// freely.
struct Quoting
{
    const char *name;
    std::string_view argument;
    std::string_view quoted;
};

inline const std::vector<Quoting> quoting {
    { "plain path stays as typed", R"(C:\Games\Jazz2\jazz2.exe)", R"(C:\Games\Jazz2\jazz2.exe)" },
    { "empty argument", "", R"("")" },
    { "space", R"(My Levels\castle.j2l)", R"("My Levels\castle.j2l")" },
    { "tab", "a\tb", "\"a\tb\"" },
    { "quotes inside", R"(say "hi")", R"("say \"hi\"")" },
    { "quote without space", R"(a"b)", R"("a\"b")" },
    { "backslash before a quote", R"(a\"b)", R"("a\\\"b")" },
    { "backslash at the end of a quoted path", R"(C:\My Levels\)", R"("C:\My Levels\\")" },
    { "backslash at the end, nothing to quote", R"(C:\Levels\)", R"(C:\Levels\)" },
    { "backslashes inside stay single", R"(a\\b c)", R"("a\\b c")" },
    { "letters beyond ASCII", "árvíztűrő tükör 城.j2l", "\"árvíztűrő tükör 城.j2l\"" },
    { "shell characters, nothing to quote", "a;$(x)|*~`id`&&>o", "a;$(x)|*~`id`&&>o" },
};

struct Splitting
{
    const char *name;
    std::string_view commandLine;
    // An empty list means no arguments at all, which differs from a list holding one empty string,
    // as a pair of quotes gives.
    std::vector<std::string_view> arguments;
};

// The first word follows the same rules as the rest. Before a quote, each pair of backslashes
// gives one, and an odd one left over makes the quote literal: three and a quote give \". Two
// quotes inside quotes give one literal quote and leave the quoting open, so the space after them
// does not split the word.
inline const std::vector<Splitting> splitting {
    { "nothing", "", {} },
    { "only separators", " \t  ", {} },
    { "words", "a b  \tc", { "a", "b", "c" } },
    { "launch parameters with their last space", "castle.j2l -record -battle -easy ",
        { "castle.j2l", "-record", "-battle", "-easy" } },
    { "quoted path", R"("My Levels\castle.j2l" -record)",
        { R"(My Levels\castle.j2l)", "-record" } },
    { "quotes within a word", R"(a"b c"d)", { "ab cd" } },
    { "escaped quote", R"(\"a)", { R"("a)" } },
    { "escaped backslash, then a quote", R"(\\"a b")", { R"(\a b)" } },
    { "three backslashes and a quote", R"(\\\"a)", { R"(\"a)" } },
    { "backslashes without a quote", R"(a\\b\)", { R"(a\\b\)" } },
    { "two quotes inside quotes", R"("a""b")", { R"(a"b)" } },
    { "two quotes inside quotes, then a space", R"("a"" b")", { R"(a" b)" } },
    { "two quotes that end the line inside quotes", R"("a"")", { R"(a")" } },
    { "empty quoted argument", R"("" x)", { "", "x" } },
    { "unterminated quote", R"("open end)", { "open end" } },
};

} // namespace commandlinecases
