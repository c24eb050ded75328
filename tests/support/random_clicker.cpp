/*
 * Acts on about one call of Play in 64, with all choices drawn from one seeded generator, so the
 * same seed and number of calls give the same clicks. The chosen partner and trade shares stay
 * between calls until a later Buy or Sell uses them.
 */
#include "tests/support/random_clicker.h"

#include "engine/core/trace.h"
#include "game/sim/gametime.h"
#include "tests/support/reign.h"

namespace {

enum class Click { Job, Ration, Justice, TradeSlider, Partner, Buy, Sell, Week };

// How often each control is clicked, in a total of 200 clicks: the week
// button seldom, or its weeks would make up much of the reign.
struct ClickWeight {
    Click click;
    unsigned weight;
};
const ClickWeight Clicks[] = {
    {Click::Job, 40},     {Click::Ration, 30}, {Click::Justice, 15}, {Click::TradeSlider, 50},
    {Click::Partner, 20}, {Click::Buy, 22},    {Click::Sell, 22},    {Click::Week, 1},
};
// Must equal the sum of the weights: a larger total would give the extra draws to Week, a smaller
// one would cut off the last entries.
const unsigned TotalWeight = 200;

Click Pick(unsigned draw)
{
    // A draw of 75 loses 40, then 30, and the 5 left falls within Justice's 15.
    for (const ClickWeight& entry : Clicks) {
        if (draw < entry.weight)
            return entry.click;
        draw -= entry.weight;
    }
    return Click::Week;
}

} // namespace

RandomClicker::RandomClicker(unsigned seed)
    : draws(seed)
{
    TraceScope scope("RandomClicker", "RandomClicker");
}

void RandomClicker::ClearSliders()
{
    for (float& share : shares)
        share = 0.0f;
}

float RandomClicker::Level()
{
    // Maps 32 bits onto 0 to 1; the largest draws round up to 1 as a float.
    return static_cast<float>(draws() / 4294967296.0);
}

void RandomClicker::Play(Reign& reign)
{
    if (draws() % StepsPerClick != 0)
        return;
    TraceScope scope("RandomClicker", "Play");
    Country& player = reign.GetPlayer();
    switch (Pick(draws() % TotalWeight)) {
    case Click::Job: {
        // Drawn in its own statement, as the order in which arguments are evaluated is not fixed.
        const int job = static_cast<int>(draws() % Population::JobCount);
        player.SetJob(job, Level());
        break;
    }
    case Click::Ration: {
        const Reign::Good good = draws() % 2 == 0 ? Reign::Good::Livestock : Reign::Good::Grain;
        reign.SetRationLevel(good, Level());
        break;
    }
    case Click::Justice:
        player.GetJustice().SetJustice(Level());
        break;
    case Click::TradeSlider:
        shares[draws() % 3] = Level();
        break;
    case Click::Partner:
        partner = static_cast<int>(draws() % Reign::Countries);
        ClearSliders();
        break;
    case Click::Buy:
        // A refused purchase leaves the sliders where they were.
        if (reign.Buy(partner, shares[0], shares[1], shares[2]))
            ClearSliders();
        break;
    case Click::Sell:
        reign.Sell(partner, shares[0], shares[1]);
        ClearSliders();
        break;
    case Click::Week:
        // This week comes on top of the step that Reign::Play takes afterwards.
        reign.Step(SecondsPerWeek);
        break;
    }
}
