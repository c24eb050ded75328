/*
 * Holds the content rating in the packaging metadata to what the game really prints. Headlines
 * gathers the newspaper's stories over a sweep of crime levels, ContentRating reads the attributes
 * from the metadata template in the source tree, and the test compares the two through Level,
 * which turns the rating words into ordered numbers.
 */
#include "game/sim/country.h"
#include "game/sim/justice.h"
#include "game/sim/newspaper.h"
#include "tests/support/test_window.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

namespace {

// The content attributes of the software-centre entry, by id.
std::map<std::string, std::string> ContentRating()
{
    std::ifstream file(SourcePath("tools/packaging/quellmark.metainfo.xml.in"));
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(text.empty());
    std::map<std::string, std::string> rating;
    const std::string open = "<content_attribute id=\"";
    // Each search resumes after the opening text just found, so the loop moves on and ends when no
    // attribute is left. An element id="violence-sexual" with the content intense is stored as
    // violence-sexual -> intense; the 2 added to idEnd skips the quote and the bracket. An element
    // that is not closed ends the scan, and a repeated id keeps its last value.
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
        at += open.size();
        const size_t idEnd = text.find("\">", at);
        const size_t valueEnd = text.find("</content_attribute>", idEnd);
        if (idEnd == std::string::npos || valueEnd == std::string::npos)
            break;
        rating[text.substr(at, idEnd - at)] = text.substr(idEnd + 2, valueEnd - idEnd - 2);
    }
    return rating;
}

int Level(const std::string& value)
{
    const std::map<std::string, int> levels = {{"none", 0}, {"mild", 1}, {"moderate", 2}, {"intense", 3}};
    auto found = levels.find(value);
    // An unknown word counts as none, so a misspelt rating fails against any required level above
    // that instead of passing.
    return found == levels.end() ? 0 : found->second;
}

// Every story the newspaper prints, from the quietest country to the most
// lawless.
std::set<std::string> Headlines()
{
    std::set<std::string> headlines;
    Country country("Quellmark", 38685);
    // Crime goes from 0.00 to 0.99 in steps of 0.01, on one country but with a new newspaper each
    // time. The set keeps one copy of a story that is printed at several levels.
    for (int percent = 0; percent < 100; ++percent) {
        country.GetJustice().SetCrime(percent / 100.0f);
        Newspaper paper(&country);
        paper.Generate();
        for (const std::string& story : paper.GetStories())
            headlines.insert(story);
    }
    return headlines;
}

} // namespace

// A headline naming a crime needs the rating for what it names; "Rape" has
// no rating below the one for sexual violence.
TEST(ContentRating, CoversEveryCrimeTheNewspaperNames)
{
    struct Case {
        const char* headline;
        const char* attribute;
        const char* least;
    };
    const Case cases[] = {
        {"Assault", "violence-realistic", "mild"},
        {"Murder", "violence-realistic", "mild"},
        {"Kidnapping", "violence-realistic", "mild"},
        {"Rape", "violence-sexual", "intense"},
    };
    const std::set<std::string> headlines = Headlines();
    const std::map<std::string, std::string> rating = ContentRating();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.headline);
        // The headline must equal a whole story. If the newspaper's wording changes, the test
        // stops here, so the table has to be updated along with it and a row cannot go on checking
        // a headline that is no longer printed.
        ASSERT_EQ(headlines.count(c.headline), 1u);
        auto rated = rating.find(c.attribute);
        ASSERT_NE(rated, rating.end()) << c.attribute << " is not rated";
        EXPECT_GE(Level(rated->second), Level(c.least)) << c.attribute << " is rated " << rated->second;
    }
}
