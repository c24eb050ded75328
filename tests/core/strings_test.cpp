/*
 * Checks the counting and replacing of substrings with tables of inputs and expected results,
 * where a search goes on behind each match.
 */
#include "engine/core/strings.h"

#include <gtest/gtest.h>

// "aaa" holds "aa" at two places, but they overlap, so the count is 1; an empty needle counts 0.
TEST(Strings, SubstrCountIsNonOverlapping)
{
    struct Case {
        const char* text;
        const char* needle;
        int count;
    };
    const Case cases[] = {
        {"one line", "\n", 0},
        {"one\ntwo\nthree", "\n", 2},
        {"aaa", "aa", 1},
        {"aaaa", "aa", 2},
        {"", "x", 0},
        {"text", "", 0},
        {"\n\n", "\n", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(substr_count(c.text, c.needle), c.count) << '"' << c.text << "\" / \"" << c.needle << '"';
}

// With "a" to "aa", "banana" becomes "baanaanaa"; searching the new text again would find another
// "a" without end.
TEST(Strings, StrReplaceNeverRescansReplacements)
{
    struct Case {
        const char* search;
        const char* replace;
        const char* subject;
        const char* result;
    };
    const Case cases[] = {
        {"x", "y", "abc", "abc"},
        {"a", "aa", "a", "aa"},
        {"a", "aa", "banana", "baanaanaa"},
        {"aa", "b", "aaa", "ba"},
        {"$name", "Otto", "$name met $name.", "Otto met Otto."},
        {"\\n", "\n", "one\\ntwo", "one\ntwo"},
        {"ab", "", "abcab", "c"},
        {"", "x", "abc", "abc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(str_replace(c.search, c.replace, c.subject), c.result) << c.search << " -> " << c.replace;
}
