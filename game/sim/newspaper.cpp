/*
 * Turns the country's crime level into the text of a daily edition. Update adds up game time and,
 * once more than a day has gathered, has Generate replace the old stories with one picked from the
 * bands, some of whose texts are filled with a drawn time, names and town. That filling uses up
 * draws of the simulation, so an edition also shifts what later draws give.
 */
#include "game/sim/newspaper.h"

#include "engine/core/strings.h"
#include "engine/core/trace.h"
#include "game/sim/country.h"
#include "game/sim/date.h"
#include "game/sim/gametime.h"
#include "game/sim/namegenerator.h"

namespace {

// Masks of people's and towns' names, each list ended by 0.
const int FirstNamePattern[] = {0x4200, 0x80000, 0x20, 0x80000, 0x20, 0};
const int SecondNamePattern[] = {0x20, 0x80000, 0x20, 0};
// 0x4020 sets bits 5 and 14, so the first slot keeps a syllable of table 5 or 14. The six slots
// take 3, 1, 4, 1, 3 and 4 draws, 16 for a town.
const int TownPattern[] = {0x4020, 0x80000, 0x4220, 0x2000000, 0x180000, 0x10120, 0};

struct CrimeBand {
    double below;
    const char* story;
    // Sends the story through FillIn, which spends its draws even on a text without placeholders;
    // the other stories draw nothing.
    bool filledIn;
};

// The first band whose bound the crime level is below gives the story.
const CrimeBand Bands[] = {
    {0.05,
     "Yesterday at ++TIME++, ++NAME1++ was seen walking across a street right in front of a cart, without even "
     "looking both ways! Truly this is a scandalous state of affairs - why would anyone commit such a shocking "
     "offence?\nMore information will be presented as the situation unfolds.",
     true},
    {0.1,
     "Yesterday at ++TIME++, ++NAME1++ (32) was baking a cake. It was a good cake. It was a chocolate cake. In many "
     "ways, and with the benefit of hindsight, one could have forseen the tragedy which occured. The chocolate was a "
     "siren call which one ++NAME2++ (16) could not resist. He stole that cake right out from under ++NAME1++'s "
     "nose\nThe thief was caught and arrested by dutiful policemen shortly after, but his actions have left a dark "
     "mark on the once fair town of ++TOWN++.",
     true},
    {0.15, "Illegal Gambling is rampant!", true},
    {0.2, "Mugging", false},
    {0.25, "Burglary", false},
    {0.3, "Tresspassing", false},
    {0.35, "Assault", false},
    {0.4, "Blackmail", false},
    {0.45, "Fraud", false},
    {0.5, "Vandalism", false},
    {0.55, "Assault", false},
    {0.6, "Smuggling", false},
    {0.65, "Forgery", false},
    {0.7, "Arson", false},
    {0.75, "Rape", false},
    {0.8, "Treason", false},
    {0.85, "Kidnapping", false},
    {0.9, "Murder", false},
    {0.95, "Looting", false},
};

const char* const TopStory = "Crime syndicates";

// The draws happen in this order: the date's six, then the town, the second
// name and the first name, each made even when the template lacks it.
std::string FillIn(std::string story)
{
    const Date when("random");
    const NameGenerator first(FirstNamePattern);
    const NameGenerator second(SecondNamePattern);
    const NameGenerator town(TownPattern);
    story = str_replace("++TOWN++", town.Generate(), story);
    story = str_replace("++NAME2++", second.Generate(), story);
    story = str_replace("++NAME1++", first.Generate(), story);
    return str_replace("++TIME++", when.TimeString(), story);
}

std::string Story(float crime)
{
    // The bounds must stay in rising order: 0.12 passes 0.05 and 0.1 and stops at 0.15, while 0.97
    // passes them all and gets TopStory.
    for (const CrimeBand& band : Bands) {
        if (crime < band.below)
            return band.filledIn ? FillIn(band.story) : band.story;
    }
    return TopStory;
}

} // namespace

// The timer starts at 180000 seconds, over two days of 86400, so the first Update prints at once.
Newspaper::Newspaper(Country* c)
    : country(c),
      timer(180000.0f)
{
    ASSERT(c != 0);
}

void Newspaper::Update(float seconds)
{
    timer += seconds;
    if (timer > SecondsPerDay) {
        Generate();
        // The time beyond a day is dropped, so one long Update yields one edition, not several.
        timer = 0.0f;
    }
}

void Newspaper::Generate()
{
    stories.clear();
    stories.push_back(Story(country->GetJustice().GetCrime()));
}
