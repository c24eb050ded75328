/*
 * Plays the game screen through a test session and checks that labels, sliders, the player's
 * country, the date and the newspaper agree with one another. A typical test sets state directly
 * or by clicks and drags, then compares what the widgets show with the simulation's own values.
 * Tests that change a country or a slider directly run a pass or a click before they read a label,
 * so that the screen has had an update. Passes also carry game time, so their lengths decide
 * whether a simulation step falls inside a test.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "engine/glwidget/glwidget.h"
#include "engine/glwidget/slider.h"
#include "engine/glwidget/theme.h"
#include "game/sim/country.h"
#include "game/sim/date.h"
#include "game/sim/newspaper.h"
#include "tests/support/game_session.h"

namespace {

class GameUpdate : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on with a game
    // that did not start.
    void SetUp() override { ASSERT_TRUE(game.Start()); }

    Country& Player() { return *game.GetApplication().GetPlayer(); }
    std::string Text(const char* tag) { return GLWidget::GetByTag(tag, true)->GetText(); }
    float Level(const char* tag) { return GLWidget::GetByTag(tag, true)->GetLevel(); }
    std::string DateText()
    {
        std::ostringstream out;
        out << *game.GetApplication().GetDate();
        return out.str();
    }
    // Seconds of the day the calendar shows, for steps shorter than a day.
    int SecondsOfDay()
    {
        // Midnight counts as 0 and 00:05:30 as (0 * 60 + 5) * 60 + 30 = 330. The value starts
        // again at midnight, so differences hold only within one day.
        Date& d = *game.GetApplication().GetDate();
        return (d.GetHour() * 60 + d.GetMinute()) * 60 + d.GetSecond();
    }
    // The pixel of a slider's knob at the given level.
    Pixel Knob(const char* tag, float level)
    {
        // The tag must name a Slider, as the cast gives null for other widgets. The level is
        // scaled by track / (track + k): with a track of 90 and a mark of 10, level 1 lies at 0.9
        // of the width and level 0.5 at 0.45.
        Slider* slider = dynamic_cast<Slider*>(GLWidget::GetByTag(tag, true));
        float track = slider->GetTrack().x, k = slider->GetTheme()->GetMarkSize();
        return GameSession::At(slider, level * track / (track + k), 0.5f);
    }

    // GoogleTest builds a new fixture for each test, so each one has its own session and starting
    // state.
    GameSession game;
};

TEST_F(GameUpdate, FirstUpdateAppliesTheStartingJobSplitAndShowsIt)
{
    Country& player = Player();
    // The shares add up to 0.762, which leaves the 0.238 expected to be idle below.
    const float shares[] = {0.251f, 0.501f, 0.01f, 0, 0};
    for (int job = 0; job < Population::JobCount; ++job)
        EXPECT_NEAR(player.GetJob(job), shares[job], 1e-6) << "job " << job;
    EXPECT_NEAR(player.Idle() / player.GetPopulation(), 0.238, 1e-5);
    // The percent sign is doubled in the text that GetText returns, so expected strings need two
    // as well.
    EXPECT_EQ(Text("farmerslab"), "Farmers: 25%%");
    EXPECT_EQ(Text("butcherslab"), "Butchers: 50%%");
    EXPECT_EQ(Text("educatorslab"), "Educators: 1%%");
    EXPECT_EQ(Text("doctorslab"), "Doctors: 0%%");
    EXPECT_NEAR(Level("butchers"), 0.501, 1e-6);
    EXPECT_EQ(Text("date"), "The date is 1358/05/16 00:00:00");
    EXPECT_EQ(Text("lrationlab"), "Livestock Ration: 0.100");
    EXPECT_EQ(Text("grationlab"), "Grain Ration: 0.200");
    std::ostringstream funds;
    funds << "Government funds: " << player.GetFunds() << " doubloons";
    EXPECT_EQ(Text("funds"), funds.str());
    EXPECT_EQ(Text("storelab"), "Livestock: 15000\nGrain: 24000");
    // 0.251 of 38685 people is 9709.9, and the panel shows 9709: head counts are cut off, not
    // rounded. Only the start of the panel is compared.
    std::string population = "Population Statistics: \nTotal: 38685\nFarmers: 9709\n";
    EXPECT_EQ(Text("popinfo").substr(0, population.size()), population);
    EXPECT_EQ(Text("paperlab"), "Page 1\n") << "no edition before the first step";
}

TEST_F(GameUpdate, ACountryWithoutPeopleShowsNoShares)
{
    // A share is a head count divided by the population, so zero people would make it 0 / 0. The
    // labels and sliders must read zero instead.
    Player().SetPopulation(0);
    ASSERT_TRUE(game.Pass());
    EXPECT_EQ(Text("farmerslab"), "Farmers: 0%%");
    EXPECT_EQ(Text("doctorslab"), "Doctors: 0%%");
    const char* const sliders[] = {"farmers", "butchers", "educators", "warriors", "doctors"};
    for (const char* tag : sliders)
        EXPECT_EQ(Level(tag), 0.0f) << tag;
    // The + button moves from the shown share, so nothing undefined reaches the jobs.
    ASSERT_TRUE(game.Click("farmers++"));
    // A NaN would spread through later sums without failing a comparison by itself, hence the
    // explicit check of each job.
    for (int job = 0; job < Population::JobCount; ++job)
        EXPECT_TRUE(std::isfinite(Player().GetJob(job))) << "job " << job;
}

TEST_F(GameUpdate, SimulationStepsOnlyAfterMoreThanASecond)
{
    // 700 ms alone is too short for a step; 700 + 400 = 1100 ms is enough for one.
    ASSERT_TRUE(game.Pass(700));
    ASSERT_TRUE(game.Pass(400));
    int first = SecondsOfDay();
    // The day began at 00:00:00, so this is the length of the one step, which may be anything from
    // 300 to 359 seconds.
    EXPECT_GE(first, 300);
    EXPECT_LE(first, 359);
    EXPECT_EQ(Text("paperlab").compare(0, 7, "Page 1\n"), 0);
    // "Page 1\n" is 7 characters long, so a longer text means that a story follows the heading.
    EXPECT_GT(Text("paperlab").size(), 7u) << "the first step prints an edition";

    // The 100 ms by which the first step was late do not count towards the next: if they did, 100
    // + 700 + 300 would already bring a step here.
    ASSERT_TRUE(game.Pass(700));
    ASSERT_TRUE(game.Pass(300));
    EXPECT_EQ(SecondsOfDay(), first) << "1000 ms is not more than 1000 ms";
    ASSERT_TRUE(game.Pass(1));
    EXPECT_GE(SecondsOfDay(), first + 300);
    EXPECT_LE(SecondsOfDay(), first + 359);
}

TEST_F(GameUpdate, WeekButtonAddsSevenDaysAndOneEdition)
{
    Newspaper& paper = *game.GetApplication().GetNewspaper();
    ASSERT_TRUE(paper.GetStories().empty());
    ASSERT_TRUE(game.Click("update"));
    EXPECT_EQ(DateText(), "1358/05/23 00:00:00");
    EXPECT_EQ(Text("date"), "The date is 1358/05/23 00:00:00");
    // Fatal on purpose, because front() below is undefined on an empty list.
    ASSERT_EQ(paper.GetStories().size(), 1u);
    // Compared exactly, so any remainder counted towards another edition fails the test.
    EXPECT_EQ(paper.GetTimer(), 0.0f) << "exactly one edition for the week";
    EXPECT_EQ(Text("paperlab"), "Page 1\n" + paper.GetStories().front());
}

TEST_F(GameUpdate, DraggingFarmersToTheTopTakesFromTheOtherJobs)
{
    // Press, move and lift are separate calls so that the level can be read while the button is
    // still down.
    Pixel from = Knob("farmers", Level("farmers"));
    Pixel to = Knob("farmers", 0.99f);
    ASSERT_TRUE(game.MoveTo(from));
    ASSERT_TRUE(game.Press(from));
    ASSERT_TRUE(game.MoveTo(to));
    // The pointer lands on whole pixels, so the level is only near 0.99. The value actually
    // reached is kept and compared with the job after the lift.
    float farmers = Level("farmers");
    ASSERT_GT(farmers, 0.97f);
    ASSERT_LT(farmers, 1.0f);
    ASSERT_TRUE(game.Lift(to));
    Country& player = Player();
    // The farmers keep what the player gave them; the butchers hold the
    // rest, and nobody is left over or missing.
    EXPECT_NEAR(player.GetJob(Population::Farmers), farmers, 1e-6);
    // The farmers' share grew from about 0.25 to 0.99, more than idle people could supply. The
    // educators end at zero and the butchers keep the remainder, about 0.01.
    EXPECT_NEAR(player.GetJob(Population::Butchers), 1 - farmers, 1e-5);
    EXPECT_EQ(player.GetJob(Population::Educators), 0.0f);
    EXPECT_EQ(player.GetJob(Population::Warriors), 0.0f);
    EXPECT_GE(player.Idle(), 0.0f);
    EXPECT_NEAR(Level("butchers"), 1 - farmers, 1e-5) << "the slider shows the share held";
}

// The labels' shares and the head counts of the population panel agree:
// no trade over everyone, nobody below zero, and a trade that holds people
// never reads 0%.
TEST_F(GameUpdate, JobLabelsAndHeadCountsAgree)
{
    Country& player = Player();
    // Warriors start at zero, and a hundred clicks must bring them to the whole population,
    // emptying every other job on the way.
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(game.Click("warriors++"));
    float total = 0;
    for (int job = 0; job < Population::JobCount; ++job) {
        EXPECT_GE(player.Workers(job), 0.0f) << job;
        total += player.GetJob(job);
    }
    EXPECT_LE(total, 1.0f + 1e-6f);
    EXPECT_GE(player.Idle(), 0.0f);
    // Negative zero passes the comparison above, so the panel's text is also searched for a minus
    // sign.
    EXPECT_EQ(Text("popinfo").find("Idle: -"), std::string::npos) << Text("popinfo");
    EXPECT_EQ(Text("warriorslab"), "Warriors: 100%%");

    // 0.4% would round to 0%, yet of 38685 people it is about 154. The label must therefore say
    // 1%, and 0% only once the job is empty.
    player.SetJob(Population::Educators, 0.004f);
    ASSERT_TRUE(game.Pass());
    ASSERT_GE(player.Workers(Population::Educators), 1.0f);
    EXPECT_EQ(Text("educatorslab"), "Educators: 1%%");
    player.SetJob(Population::Educators, 0);
    ASSERT_TRUE(game.Pass());
    EXPECT_EQ(Text("educatorslab"), "Educators: 0%%");
}

TEST_F(GameUpdate, RationButtonsMoveTheSliderAndTheRation)
{
    for (int i = 0; i < 25; ++i)
        ASSERT_TRUE(game.Click("lration--"));
    // 25 clicks of 0.01 take the slider from 0.5 to 0.25. The ration follows in proportion, from
    // 0.100 to 0.050, so the full slider stands for 0.2.
    EXPECT_NEAR(Level("lration"), 0.25f, 1e-5);
    EXPECT_NEAR(Player().GetLivestock().GetRation(), 0.05f, 1e-6);
    EXPECT_EQ(Text("lrationlab"), "Livestock Ration: 0.050");
    ASSERT_TRUE(game.Click("gration++"));
    // One click adds 0.01 of the grain slider's full range of 0.4, hence 0.200 + 0.004.
    EXPECT_EQ(Text("grationlab"), "Grain Ration: 0.204");
}

TEST_F(GameUpdate, BuyingSpendsThePriceOfTheOfferedAmount)
{
    Country& player = Player();
    // The trade buttons deal with the country selected on screen; the expected numbers rely on
    // that being country 0 at the start.
    Country& partner = *game.GetApplication().GetCountry(0);
    const float funds = player.GetFunds();
    const float herd = player.GetLivestock().GetAmount();
    GLWidget::GetByTag("stockbuy", true)->SetLevel(0.5f);
    ASSERT_TRUE(game.Pass());
    const float amount = player.PurchaseOffer(0.5f, 0, 0, &partner).livestock;
    char expected[64];
    snprintf(expected, sizeof expected, "Livestock to Buy/Sell: %.0f / %.0f", static_cast<double>(amount),
             static_cast<double>(herd * 0.5f));
    EXPECT_EQ(Text("stockbuylab"), expected) << "what half the funds buy, and half the herd";
    // Worked out before the click, so that the purchase itself cannot influence the expected cost.
    const float cost = player.PurchaseCost(amount, 0, 0, &partner);
    ASSERT_TRUE(game.Click("buybut"));
    EXPECT_FLOAT_EQ(player.GetFunds(), funds - cost);
    EXPECT_NEAR(player.GetFunds(), 0.5f * funds, 1e-2) << "half the funds buy what is offered";
    EXPECT_NEAR(player.GetLivestock().GetAmount(), herd + amount, 1e-1);
    // A completed trade returns the slider to zero; a refused one leaves it where it was.
    EXPECT_EQ(Level("stockbuy"), 0.0f);
}

TEST_F(GameUpdate, TheWholeOfferIsWhatTheFundsPay)
{
    Country& player = Player();
    for (const char* tag : {"stockbuy", "grainbuy", "finebuy"}) {
        SCOPED_TRACE(tag);
        // Funds are set again for each kind of goods, since the purchase before has spent nearly
        // everything.
        player.SetFunds(1377);
        GLWidget::GetByTag(tag, true)->SetLevel(1);
        ASSERT_TRUE(game.Click("buybut"));
        EXPECT_EQ(GLWidget::GetByTag("__msgbox", false), nullptr) << "the offer at the top is paid";
        EXPECT_GE(player.GetFunds(), 0.0f);
        // Rounding the offer up could make it unaffordable, and rounding it down too far would
        // leave money over. Less than one doubloon may remain.
        EXPECT_LT(player.GetFunds(), 1.0f);
    }
}

TEST_F(GameUpdate, RefusedPurchaseOpensTheMessageBoxAndKeepsTheSliders)
{
    Country& player = Player();
    float funds = player.GetFunds();
    // Each slider asks for 0.9 of the funds, so either purchase could be paid alone, but together
    // they need 1.8 times what there is.
    GLWidget::GetByTag("stockbuy", true)->SetLevel(0.9f);
    GLWidget::GetByTag("grainbuy", true)->SetLevel(0.9f);
    ASSERT_TRUE(game.Click("buybut"));
    GLWidget* message = GLWidget::GetByTag("__msgbox_message", false);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->GetText(), "You cannot buy this much from this country.");
    EXPECT_EQ(player.GetFunds(), funds);
    EXPECT_FLOAT_EQ(Level("stockbuy"), 0.9f);
    EXPECT_FLOAT_EQ(Level("grainbuy"), 0.9f);
    ASSERT_TRUE(game.Click("__msgbox_ok"));
    ASSERT_TRUE(game.Pass());
    EXPECT_EQ(GLWidget::GetByTag("__msgbox", false), nullptr);
}

TEST_F(GameUpdate, SellingEarnsWhatThePartnerPays)
{
    Country& player = Player();
    Country& partner = *game.GetApplication().GetCountry(0);
    // The same sale made on copies of both countries.
    Country seller = player;
    Country buyer = partner;
    const float grain = player.GetGrain().GetAmount();
    // This must run before the click: the copies hold the state before the sale, and Sell on them
    // gives the funds the button should produce.
    seller.Sell(0, grain * 0.5f, &buyer);
    GLWidget::GetByTag("grainbuy", true)->SetLevel(0.5f);
    ASSERT_TRUE(game.Click("sellbut"));
    EXPECT_FLOAT_EQ(player.GetGrain().GetAmount(), grain - grain * 0.5f) << "half the store is sold";
    EXPECT_FLOAT_EQ(player.GetFunds(), seller.GetFunds());
    // Given the equality above, this says that half the grain at the partner's price is worth more
    // than 1, so a sale that earns nothing cannot pass.
    EXPECT_GT(player.GetFunds(), seller.GetFunds() - grain * 0.5f * partner.GetGrainSellPrice() + 1);
    EXPECT_EQ(Level("grainbuy"), 0.0f);
}

TEST_F(GameUpdate, SellingNeverSellsMoreThanTheStoresHold)
{
    Country& player = Player();
    Country& partner = *game.GetApplication().GetCountry(0);
    // Set before the copies are made, so that both sales start from the same herd of 100.
    player.GetLivestock().SetAmount(100);
    Country seller = player;
    Country buyer = partner;
    seller.Sell(100, 0, &buyer);
    // Twelve sales with the slider at its top: the first sells the herd,
    // the others find nothing left to sell.
    for (int sale = 0; sale < 12; ++sale) {
        // Raised again on each turn, because a sale puts the slider back to zero.
        GLWidget::GetByTag("stockbuy", true)->SetLevel(1);
        ASSERT_TRUE(game.Click("sellbut"));
        EXPECT_EQ(player.GetLivestock().GetAmount(), 0.0f) << "sale " << sale;
        EXPECT_FLOAT_EQ(player.GetFunds(), seller.GetFunds()) << "sale " << sale;
    }
}

TEST_F(GameUpdate, InDebtNothingCanBeBoughtButTheStoresCanBeSold)
{
    Country& player = Player();
    // A share of negative funds would be a negative amount, such as -125 at half, so the offer has
    // to stop at zero.
    player.SetFunds(-250);
    const float herd = player.GetLivestock().GetAmount();
    const float grain = player.GetGrain().GetAmount();
    for (float level : {0.5f, 1.0f}) {
        SCOPED_TRACE(level);
        for (const char* tag : {"stockbuy", "grainbuy", "finebuy"})
            GLWidget::GetByTag(tag, true)->SetLevel(level);
        ASSERT_TRUE(game.Pass());
        // Cutting to int matches the label here because the stores start at 15000 and 24000, and
        // half of each is still whole.
        EXPECT_EQ(Text("stockbuylab"), "Livestock to Buy/Sell: 0 / " + std::to_string(int(herd * level)));
        EXPECT_EQ(Text("grainbuylab"), "Grain to Buy/Sell: 0 / " + std::to_string(int(grain * level)));
        EXPECT_EQ(Text("finebuylab"), "Fine Goods to Buy: 0");
        const float funds = player.GetFunds();
        ASSERT_TRUE(game.Click("buybut"));
        GLWidget* message = GLWidget::GetByTag("__msgbox_message", false);
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->GetText(), "You cannot buy this much from this country.");
        EXPECT_EQ(player.GetFunds(), funds);
        ASSERT_TRUE(game.Click("__msgbox_ok"));
        ASSERT_TRUE(game.Pass());
    }
    // The refused purchase left the sliders at 1, the last level of the loop, so this click offers
    // both whole stores.
    ASSERT_TRUE(game.Click("sellbut"));
    EXPECT_EQ(player.GetLivestock().GetAmount(), 0.0f) << "the whole herd sells at the top, in debt too";
    EXPECT_EQ(player.GetGrain().GetAmount(), 0.0f);
    EXPECT_GT(player.GetFunds(), 0.0f) << "and the sale takes the country out of debt";
}

TEST_F(GameUpdate, FrameRateIsMeasuredOverItsOwnSecond)
{
    // 20 frames drawn, counting the first of the start, before the update
    // that ends the second: then the simulation steps, and the next second
    // is counted all the same.
    EXPECT_EQ(Text("fps"), "FPS: ") << "no rate before a second has passed";
    for (int i = 0; i < 19; ++i)
        ASSERT_TRUE(game.Pass(50));
    EXPECT_EQ(Text("fps"), "FPS: ");
    // This pass completes exactly 1000 ms, which is enough for the frame rate, while a simulation
    // step needs more. The count is the starting frame plus 19 passes.
    ASSERT_TRUE(game.Pass(50));
    EXPECT_EQ(Text("fps"), "FPS: 20");
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(game.Pass(100));
    EXPECT_EQ(Text("fps"), "FPS: 10");
}

TEST_F(GameUpdate, NewspaperPagesStayWithinTheEdition)
{
    ASSERT_TRUE(game.Click("update"));
    std::string page = Text("paperlab");
    ASSERT_TRUE(game.Click("NextPage"));
    // GetPage counts from zero while the label says "Page 1", so both buttons are tried here at
    // the first and last page at once.
    EXPECT_EQ(game.GetApplication().GetPage(), 0u) << "an edition holds one story";
    ASSERT_TRUE(game.Click("PrevPage"));
    EXPECT_EQ(game.GetApplication().GetPage(), 0u);
    EXPECT_EQ(Text("paperlab"), page);
}

TEST_F(GameUpdate, PausedTheDateAndNewspaperStandStillWhileTheControlsWork)
{
    EXPECT_EQ(Text("speedlab"), "Speed: normal");
    ASSERT_TRUE(game.Click("pausebut"));
    EXPECT_EQ(Text("speedlab"), "Paused");
    // Each pass alone is longer than a second and would bring a step if the game were running.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(game.Pass(1500));
    EXPECT_EQ(DateText(), "1358/05/16 00:00:00");
    EXPECT_TRUE(game.GetApplication().GetNewspaper()->GetStories().empty());

    float ration = GLWidget::GetByTag("lration", true)->GetLevel();
    ASSERT_TRUE(game.Click("lration++"));
    EXPECT_NEAR(GLWidget::GetByTag("lration", true)->GetLevel(), ration + 0.01f, 1e-6);
    ASSERT_TRUE(game.Click("update"));
    EXPECT_EQ(DateText(), "1358/05/23 00:00:00") << "Next-Week is the player's own step";

    ASSERT_TRUE(game.KeyDown(SDLK_SPACE));
    EXPECT_EQ(Text("speedlab"), "Speed: normal") << "the space key goes on";
    ASSERT_TRUE(game.Pass(1001));
    // The week's step left the clock at 00:00:00, so these seconds all come from the single step
    // after the pause.
    EXPECT_GE(SecondsOfDay(), 300) << "a held space key's repeats do not pause again";
    // The key has to come up first, or the next KeyDown would count as a repeat.
    ASSERT_TRUE(game.KeyUp(SDLK_SPACE));
    ASSERT_TRUE(game.KeyDown(SDLK_SPACE));
    EXPECT_EQ(Text("speedlab"), "Paused") << "the next press pauses";
}

TEST_F(GameUpdate, SixteenTimesRunsSixteenStepsOfTheSameLengthASecond)
{
    ASSERT_TRUE(game.Click("speed16"));
    EXPECT_EQ(Text("speedlab"), "Speed: 16 times");
    int start = SecondsOfDay();
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(game.Pass(10));
    int passed = SecondsOfDay() - start;
    // Sixteen steps of 300 to 359 seconds give 4800 to 5744, far less than a day, so the
    // difference cannot wrap at midnight.
    EXPECT_GE(passed, 16 * 300);
    EXPECT_LE(passed, 16 * 359);
    ASSERT_TRUE(game.Click("speed1"));
    EXPECT_EQ(Text("speedlab"), "Speed: normal");
    start = SecondsOfDay();
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(game.Pass(10));
    // There is no lower bound, because 1000 ms is not more than a second and may pass without a
    // step.
    EXPECT_LE(SecondsOfDay() - start, 359) << "back to one step a second";
}

}
