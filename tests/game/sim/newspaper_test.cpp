/*
 * Checks which story a newspaper prints for a crime level, when it prints, and how it fills in
 * names. Edition sets the crime, generates one story directly and so bypasses the timer that
 * Update runs on. For stories with names, Replay makes the same rand() draws from the same seed in
 * the paper's order; the test then reseeds, prints an edition and compares text and following
 * rand() value. The tests that share one Country across editions rely on Edition overwriting its
 * crime on each call.
 */
#include "game/sim/newspaper.h"

#include "game/sim/country.h"
#include "game/sim/date.h"
#include "game/sim/namegenerator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Replay needs these patterns to match the paper's own entry for entry. An entry with one table
// costs one draw and an entry with n tables costs n + 1, so a first name takes 3 + 1 + 1 + 1 + 1 =
// 7 draws, a second name 3 and a town 3 + 1 + 4 + 1 + 3 + 4 = 16.
const int FirstNamePattern[] = {0x4200, 0x80000, 0x20, 0x80000, 0x20, 0};
const int SecondNamePattern[] = {0x20, 0x80000, 0x20, 0};
const int TownPattern[] = {0x4020, 0x80000, 0x4220, 0x2000000, 0x180000, 0x10120, 0};

std::string Edition(Country& country, float crime)
{
    country.GetJustice().SetCrime(crime);
    Newspaper paper(&country);
    paper.Generate();
    const std::list<std::string> stories = paper.GetStories();
    // A failed EXPECT lets the function go on, so the return below still has to guard front(),
    // which is undefined on an empty list.
    EXPECT_EQ(stories.size(), 1u);
    return stories.empty() ? "" : stories.front();
}

// The names and time a filled-in edition draws after srand(seed), in the
// order the paper draws them.
struct Filling {
    std::string time;
    std::string town;
    std::string second;
    std::string first;
    int next;
};

Filling Replay(unsigned seed)
{
    srand(seed);
    Filling filling;
    // The order of these statements is part of the check: each consumes draws, so swapping two of
    // them would change every name after the swap. The closing rand() shows whether the paper made
    // the same number of draws.
    filling.time = Date("random").TimeString();
    filling.town = NameGenerator(TownPattern).Generate();
    filling.second = NameGenerator(SecondNamePattern).Generate();
    filling.first = NameGenerator(FirstNamePattern).Generate();
    filling.next = rand();
    return filling;
}

TEST(Newspaper, StartsWithoutAStoryAndPrintsAtTheFirstUpdate)
{
    Country country("Quellmark", 38685);
    Newspaper paper(&country);
    EXPECT_EQ(paper.GetCountry(), &country);
    EXPECT_TRUE(paper.GetStories().empty());
    // The timer starts above the 86400 seconds of a day, so even a one-second update prints.
    // Printing sets it back to 0 and does not carry the remainder over.
    EXPECT_EQ(paper.GetTimer(), 180000.0f);
    paper.Update(1.0f);
    ASSERT_EQ(paper.GetStories().size(), 1u);
    EXPECT_EQ(paper.GetStories().front(), "Forgery");
    EXPECT_EQ(paper.GetTimer(), 0.0f);
}

TEST(Newspaper, PrintsOnceADayAndDropsTheSurplus)
{
    Country country("Quellmark", 38685);
    Newspaper paper(&country);
    paper.Update(300.0f);
    country.GetJustice().SetCrime(0.92f);
    // This brings the timer to exactly one day, which is not yet enough: the old story stays
    // although the crime has changed. The extra second below triggers the new edition.
    paper.Update(86400.0f);
    EXPECT_EQ(paper.GetStories().front(), "Forgery");
    paper.Update(1.0f);
    EXPECT_EQ(paper.GetStories().front(), "Looting");
    EXPECT_EQ(paper.GetTimer(), 0.0f);
    // A week at once prints one edition, not seven.
    country.GetJustice().SetCrime(0.3f);
    paper.Update(604800.0f);
    EXPECT_EQ(paper.GetStories().size(), 1u);
    EXPECT_EQ(paper.GetStories().front(), "Assault");
    EXPECT_EQ(paper.GetTimer(), 0.0f);
}

TEST(Newspaper, TheCrimeBandPicksTheStory)
{
    // A band includes its lower bound: 0.199 is still Mugging and 0.2 already Burglary. The same
    // edge is tested at 0.6 with nextafter, which gives the largest float below it. Assault
    // appears in two separate bands, around 0.35 and at 0.52.
    const struct {
        float crime;
        const char* story;
    } cases[] = {
        {0.15f, "Mugging"},
        {0.199f, "Mugging"},
        {0.2f, "Burglary"},
        {0.27f, "Tresspassing"},
        {0.34f, "Assault"},
        {0.35f, "Assault"},
        {0.36f, "Blackmail"},
        {0.44f, "Fraud"},
        {0.47f, "Vandalism"},
        {0.52f, "Assault"},
        {std::nextafter(0.6f, 0.0f), "Smuggling"},
        {0.6f, "Forgery"},
        {0.68f, "Arson"},
        {0.72f, "Rape"},
        {0.78f, "Treason"},
        {0.82f, "Kidnapping"},
        {0.88f, "Murder"},
        {0.93f, "Looting"},
        {0.96f, "Crime syndicates"},
        {1.0f, "Crime syndicates"},
    };
    Country country("Quellmark", 38685);
    for (const auto& c : cases)
        EXPECT_EQ(Edition(country, c.crime), c.story) << c.crime;
}

TEST(Newspaper, AQuietCountryReadsAboutJaywalking)
{
    Country country("Quellmark", 38685);
    for (unsigned seed = 1; seed <= 10; ++seed) {
        const Filling filling = Replay(seed);
        srand(seed);
        const std::string story = Edition(country, 0.0f);
        // The story shows a time and a first name, yet the town and second name are drawn as well,
        // so the generator must stand where Replay left it.
        EXPECT_EQ(rand(), filling.next);
        EXPECT_EQ(story, "Yesterday at " + filling.time + ", " + filling.first +
                             " was seen walking across a street right in front of a cart, without even looking both "
                             "ways! Truly this is a scandalous state of affairs - why would anyone commit such a "
                             "shocking offence?\nMore information will be presented as the situation unfolds.");
        EXPECT_EQ(filling.time.size(), 8u);
        EXPECT_FALSE(filling.first.empty());
    }
}

TEST(Newspaper, TheCakeThiefRobsTheSameBakerTwice)
{
    Country country("Quellmark", 38685);
    for (unsigned seed = 1; seed <= 10; ++seed) {
        const Filling filling = Replay(seed);
        srand(seed);
        const std::string story = Edition(country, 0.07f);
        EXPECT_EQ(rand(), filling.next);
        // The first name is the baker and has to be the same in both places; a fresh draw for the
        // second mention would break the text and the draw count alike.
        EXPECT_EQ(story, "Yesterday at " + filling.time + ", " + filling.first +
                             " (32) was baking a cake. It was a good cake. It was a chocolate cake. In many ways, and "
                             "with the benefit of hindsight, one could have forseen the tragedy which occured. The "
                             "chocolate was a siren call which one " +
                             filling.second +
                             " (16) could not resist. He stole that cake right out from under " + filling.first +
                             "'s nose\nThe thief was caught and arrested by dutiful policemen shortly after, but his "
                             "actions have left a dark mark on the once fair town of " +
                             filling.town + ".");
    }
}

TEST(Newspaper, GamblingDrawsNamesItDoesNotPrint)
{
    Country country("Quellmark", 38685);
    const Filling filling = Replay(3);
    srand(3);
    // The text is fixed, but the fill-in values are drawn before it is known that they are not
    // needed, which the next check confirms.
    EXPECT_EQ(Edition(country, 0.12f), "Illegal Gambling is rampant!");
    EXPECT_EQ(rand(), filling.next);
}

TEST(Newspaper, FilledInStoriesKeepNoPlaceholder)
{
    Country country("Quellmark", 38685);
    srand(44);
    for (int i = 0; i < 300; ++i) {
        // Crime alternates between 0.01 and 0.06, two levels whose stories open with a time. The
        // seed is set once before the loop, so the 300 editions run through different names.
        const std::string story = Edition(country, 0.05f * (i % 2) + 0.01f);
        EXPECT_EQ(story.find("++"), std::string::npos) << story;
        EXPECT_EQ(story.find("Yesterday at "), 0u) << story;
    }
}

} // namespace
