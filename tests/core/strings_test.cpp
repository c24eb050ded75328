/*
 * Runs the counting, replacing and escaping of text over tables of rows, one call a row, and names
 * the row when a result differs. No state passes from one test to another.
 */
#include "engine/core/strings.h"

#include <gtest/gtest.h>

TEST(Strings, SubstrCountIsNonOverlapping)
{
    struct Case {
        const char* text;
        const char* needle;
        int count;
    };
    // A match uses up its characters before the search goes on: in "aaa" the match at 0 takes two
    // and leaves one, hence 1 where overlapping matches would give 2. An empty needle counts 0.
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

TEST(Strings, StrReplaceNeverRescansReplacements)
{
    struct Case {
        const char* search;
        const char* replace;
        const char* subject;
        const char* result;
    };
    // In "banana" each "a" of the subject is doubled once; searching the inserted "aa" again would
    // never end. An empty search leaves the subject as it is.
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

TEST(Strings, EscapeUnprintableKeepsTextAndEscapesTheRest)
{
    struct Case {
        const char* label;
        // A std::string because one row holds a zero byte, where a plain pointer's text would end;
        // that row states its length, 4.
        std::string text;
        std::string escaped;
    };
    // Some literals are split after \x9b, or the hex escape would take in the digits of "31m". The
    // rows sit on both sides of the limits: c2 9b is U+009B and escaped, c2 a0 is U+00A0 and kept;
    // f4 8f bf bf is U+10FFFF and kept, f4 90 80 80 would be U+110000 and is escaped byte by byte.
    const Case cases[] = {
        {"plain text", "CADD Button exit NULL 0.1 0.2 Exit \\n 100%", "CADD Button exit NULL 0.1 0.2 Exit \\n 100%"},
        {"empty", "", ""},
        {"escape sequence", "a\x1b[2Jb", "a\\x1b[2Jb"},
        {"line ends and tab", "a\r\n\tb", "a\\x0d\\x0a\\x09b"},
        {"zero byte and delete", std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
        {"two-byte UTF-8", "K\xc3\xb6nig", "K\xc3\xb6nig"},
        {"three-byte UTF-8", "\xe2\x82\xac 5", "\xe2\x82\xac 5"},
        {"four-byte UTF-8", "\xf0\x9f\x90\x91", "\xf0\x9f\x90\x91"},
        {"C1 control as UTF-8", "\xc2\x9b" "31m", "\\xc2\\x9b" "31m"},
        {"first character past the C1 controls", "\xc2\xa0", "\xc2\xa0"},
        {"lone C1 byte", "\x9b" "31m", "\\x9b" "31m"},
        {"continuation without lead", "\x80", "\\x80"},
        {"overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
        {"overlong three bytes", "\xe0\x80\xaf", "\\xe0\\x80\\xaf"},
        {"surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"past the last code point", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"last code point", "\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},
        {"cut short at the end", "ab\xe2\x82", "ab\\xe2\\x82"},
        {"cut short by ASCII", "\xe2\x82z", "\\xe2\\x82z"},
        {"lead bytes never used", "\xf5\xff", "\\xf5\\xff"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(escape_unprintable(c.text), c.escaped) << c.label;
}
