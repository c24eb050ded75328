/*
 * Checks name generation by seeding rand(), replaying by hand the draws a name should cost, and
 * comparing both the text and the rand() value that follows it. A pattern is an int array ended by
 * 0, and the set bits of an entry number the syllable tables that may fill that position. The
 * checks go from field splitting through single entries to whole names. Seeds are fixed, so the
 * statistical checks give the same result on each run with the same C library.
 */
#include "game/sim/namegenerator.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <map>
#include <string>

namespace {

// By position the entries offer tables 4, 5, 9 and 14, then 19, then 17 and 25, then 18 to 20,
// then 3 and 25. Five positions with non-empty syllables give the minimum of five letters asserted
// below.
const int CountryPattern[] = {0x4230, 0x80000, 0x2020000, 0x1C0000, 0x2000008, 0};

// An index outside the list is clamped, so 5 gives the last field and -1 the first. The separator
// is matched as a whole string, and two in a row enclose an empty field that still counts.
TEST(NameGenerator, GetFieldSplitsAtTheSeparator)
{
    const struct {
        const char* text;
        int index;
        const char* separator;
        const char* expected;
    } cases[] = {
        {"ch|dg|j", 0, "|", "ch"},
        {"ch|dg|j", 1, "|", "dg"},
        {"ch|dg|j", 2, "|", "j"},
        {"ch|dg|j", 5, "|", "j"},
        {"ch|dg|j", -1, "|", "ch"},
        {"h", 0, "|", "h"},
        {"h", 3, "|", "h"},
        {"-| ", 1, "|", " "},
        {"a, b, c", 1, ", ", "b"},
        {"a||c", 1, "|", ""},
        {"", 0, "|", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NameGenerator::GetField(c.text, c.index, c.separator), c.expected) << c.text << " " << c.index;
}

TEST(NameGenerator, OneVowelTableGivesEachVowelAboutAFifthOfTheTime)
{
    const int pattern[] = {0x80000, 0};
    const NameGenerator generator(pattern);
    std::map<std::string, int> counts;
    srand(2);
    // Each vowel is expected 2000 times within 200. The standard deviation is sqrt(10000 * 0.2 *
    // 0.8) = 40, so the margin is five of them.
    const int draws = 10000;
    for (int i = 0; i < draws; ++i)
        ++counts[generator.Generate()];
    // This has to come before the loop, because counts[vowel] would insert a missing vowel and
    // hide it from the size.
    ASSERT_EQ(counts.size(), 5u);
    for (const char* vowel : {"A", "E", "I", "O", "U"})
        EXPECT_NEAR(counts[vowel], draws / 5, draws / 50) << vowel;
}

TEST(NameGenerator, OneTableCostsOneDrawAndNoPick)
{
    const int pattern[] = {0x200, 0};
    const char* syllables[] = {"Ch", "F", "Ph", "S", "Sh", "Th", "V", "Z"};
    for (unsigned seed = 1; seed <= 20; ++seed) {
        srand(seed);
        const int syllable = rand() % 8;
        const int next = rand();
        srand(seed);
        EXPECT_EQ(NameGenerator(pattern).Generate(), syllables[syllable]);
        // An equal next value proves that Generate made exactly one draw; with a lone candidate
        // there is nothing to pick.
        EXPECT_EQ(rand(), next);
    }
}

TEST(NameGenerator, EveryCandidateTableCostsADrawThenOnePick)
{
    // Tables 9 and 14, then a pick between the two.
    const int pattern[] = {0x4200, 0};
    const char* fricatives[] = {"ch", "f", "ph", "s", "sh", "th", "v", "z"};
    const char* nasals[] = {"m", "n"};
    for (unsigned seed = 1; seed <= 20; ++seed) {
        srand(seed);
        const std::string fricative = fricatives[rand() % 8];
        const std::string nasal = nasals[rand() % 2];
        const int pick = rand() % 2;
        const int next = rand();
        // The syllables are drawn in ascending table order, and the pick then indexes them in that
        // same order: 0 takes table 9, 1 takes table 14.
        std::string expected = pick == 0 ? fricative : nasal;
        expected[0] = static_cast<char>(toupper(expected[0]));
        srand(seed);
        EXPECT_EQ(NameGenerator(pattern).Generate(), expected);
        EXPECT_EQ(rand(), next);
    }
}

TEST(NameGenerator, MaskBitsAboveTheTablesAreIgnored)
{
    const int plain[] = {0x80000, 0x20, 0};
    // Bits 26, 30 and 31 are added. If one counted as a table, its extra draws would change the
    // pick or shift the second syllable. Bit 31 also makes the entry negative, which must not be
    // taken for the end of the pattern.
    const int marked[] = {0x80000 | (1 << 26) | (1 << 30), 0x20 | static_cast<int>(0x80000000u), 0};
    for (unsigned seed = 1; seed <= 10; ++seed) {
        srand(seed);
        const std::string expected = NameGenerator(plain).Generate();
        srand(seed);
        EXPECT_EQ(NameGenerator(marked).Generate(), expected);
    }
}

TEST(NameGenerator, NewspaperNamesAreThreeLetters)
{
    const int pattern[] = {0x20, 0x80000, 0x20, 0};
    const NameGenerator generator(pattern);
    const std::string vowels = "aeiou";
    srand(6);
    for (int i = 0; i < 500; ++i) {
        const std::string name = generator.Generate();
        ASSERT_EQ(name.size(), 3u) << name;
        EXPECT_TRUE(isupper(static_cast<unsigned char>(name[0]))) << name;
        EXPECT_EQ(vowels.find(static_cast<char>(tolower(name[0]))), std::string::npos) << name;
        EXPECT_NE(vowels.find(name[1]), std::string::npos) << name;
        EXPECT_TRUE(islower(static_cast<unsigned char>(name[2]))) << name;
        EXPECT_EQ(vowels.find(name[2]), std::string::npos) << name;
    }
}

TEST(NameGenerator, EachWordIsCapitalised)
{
    // A blank (table 23) and a hyphen or blank (table 22) between syllables.
    const int pattern[] = {0x20, 0x80000, 0x800000, 0x20, 0x80000, 0x400000, 0x20, 0x80000, 0};
    const NameGenerator generator(pattern);
    srand(12);
    for (int i = 0; i < 200; ++i) {
        const std::string name = generator.Generate();
        ASSERT_EQ(name.size(), 8u) << name;
        EXPECT_EQ(name[2], ' ') << name;
        EXPECT_TRUE(name[5] == ' ' || name[5] == '-') << name;
        // The words start at 0, 3 and 6 because each is a consonant and a vowel followed by one
        // separator, which makes 2 + 1 + 2 + 1 + 2 = 8 characters.
        for (int start : {0, 3, 6}) {
            EXPECT_TRUE(isupper(static_cast<unsigned char>(name[start]))) << name;
            EXPECT_TRUE(islower(static_cast<unsigned char>(name[start + 1]))) << name;
        }
    }
}

TEST(NameGenerator, CountryNamesAreSingleCapitalisedWords)
{
    const NameGenerator generator(CountryPattern);
    srand(31);
    std::map<std::string, int> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::string name = generator.Generate();
        ASSERT_GE(name.size(), 5u) << name;
        EXPECT_TRUE(isupper(static_cast<unsigned char>(name[0]))) << name;
        EXPECT_EQ(name.find_first_of(" -"), std::string::npos) << name;
        for (size_t k = 1; k < name.size(); ++k)
            EXPECT_TRUE(islower(static_cast<unsigned char>(name[k]))) << name;
        ++seen[name];
    }
    // One generator yields a different name at (nearly) every call.
    EXPECT_GT(seen.size(), 900u);
}

TEST(NameGenerator, AnEmptyPatternGivesAnEmptyName)
{
    // The terminator comes first, so the name is finished before a syllable is drawn and rand()
    // stays where it was.
    const int pattern[] = {0};
    srand(1);
    const int next = rand();
    srand(1);
    EXPECT_EQ(NameGenerator(pattern).Generate(), "");
    EXPECT_EQ(rand(), next);
}

} // namespace
