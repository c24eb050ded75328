/*
 * Builds a name by walking the pattern's masks in order and joining one syllable for each, then
 * raising the letters that start a word. Within a slot each named table gives up a syllable before
 * one of them is picked, so the number of draws depends on the pattern alone and not on the values
 * drawn. The draws come from RandomStream, so the same seed repeats the same names.
 */
#include "game/sim/namegenerator.h"

#include "engine/core/strings.h"
#include "game/sim/randomstream.h"

#include <cctype>
#include <cstdlib>
#include <vector>

namespace {

const int TableCount = 26;

const char* const Syllables[TableCount] = {
    "ch|dg|j",
    "d|s|t|n|l|r|z",
    "b|p|m",
    "b|p",
    "sch|thr",
    "b|c|d|f|g|h|j|k|l|m|n|p|r|s|t|v|z",
    "bb|dd|ff|ll|mm|nn|rr|ss|tt",
    "wy",
    "g|ng|r",
    "ch|f|ph|s|sh|th|v|z",
    "w|y",
    "h",
    "l|r",
    "ct|dr|dw|ft|mk|nd|ndr|nf|nj|nk|ns|nt|ny|pr|ps|rd|rg|rk|rm|rn|rz|sl|st|stl|wl",
    "m|n",
    "ch|dg|s|j|sh|y",
    "d|t|b|p|g|k",
    "g|k|ng|w",
    "ay|ea|ee|ei|oa|oe|ou|ow|oy|y",
    "a|e|i|o|u",
    "ae|au|ea|ey|ie|io|oe|oi|oo|ou|ue|ui|ya|yo",
    "bb|dd|kk|bd|dt|pk|gg|pp|tt",
    "-| ",
    " ",
    "'",
    "ch|f|ph|z|g|t|gr|r|p",
};

// The separators of table 22 and its own "|": a letter after one of them
// starts a new word.
const int WordBreakTable = 22;

std::string DrawSyllable(int table)
{
    const std::string text = Syllables[table];
    // Separators plus one: "ch|dg|j" has two, so three fields, and the remainder below is an index
    // from 0 to 2.
    const int count = substr_count(text, "|") + 1;
    return NameGenerator::GetField(text, RandomStream::Draw() % count, "|");
}

std::string DrawSlot(int mask)
{
    std::vector<std::string> candidates;
    for (int table = 0; table < TableCount; ++table) {
        if (mask & (1 << table))
            candidates.push_back(DrawSyllable(table));
    }
    // A slot with a single table makes no second draw: mask 0x20 costs one draw, 0x4200 costs
    // three.
    const int pick = candidates.size() > 1 ? RandomStream::Draw() % static_cast<int>(candidates.size()) : 0;
    int position = 0;
    for (const std::string& syllable : candidates) {
        if (syllable.empty())
            continue;
        if (position == pick)
            return syllable;
        ++position;
    }
    return "";
}

} // namespace

NameGenerator::NameGenerator(const int* pattern)
    : pattern(pattern)
{
}

std::string NameGenerator::Generate() const
{
    std::string result;
    for (const int* mask = pattern; *mask != 0; ++mask)
        result += DrawSlot(*mask);
    if (result.empty())
        return result;
    // toupper is undefined for negative values, which a plain char may hold, hence the inner cast.
    result[0] = static_cast<char>(toupper(static_cast<unsigned char>(result[0])));
    const std::string breaks = Syllables[WordBreakTable];
    for (size_t i = 0; i + 1 < result.size(); ++i) {
        if (breaks.find(result[i]) != std::string::npos)
            result[i + 1] = static_cast<char>(toupper(static_cast<unsigned char>(result[i + 1])));
    }
    return result;
}

std::string NameGenerator::GetField(const std::string& text, int index, const std::string& separator)
{
    std::string::size_type start = 0;
    for (int field = 0;; ++field) {
        const std::string::size_type end = text.find(separator, start);
        if (index <= field || end == std::string::npos)
            return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end + separator.size();
        // Index 7 of "ch|dg|j" passes both separators, finds no third and returns "j" from here.
        if (text.find(separator, start) == std::string::npos)
            return text.substr(start);
    }
}
