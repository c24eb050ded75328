/*
 * Checks that the "forecast" text keeps step with the game as controls change. Each test opens the
 * tab that holds it, moves the pointer or clicks, and compares the text with one worked out
 * afresh: a Forecast of the player while the pointer is off the controls, a LookAhead while it
 * rests on one.
 */
#include <gtest/gtest.h>
#include <string>

#include "engine/glwidget/glwidget.h"
#include "game/app/screentext.h"
#include "game/sim/country.h"
#include "game/sim/forecast.h"
#include "tests/support/game_session.h"

namespace {

class ForecastPanelTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.Start()); }

    std::string Shown() { return GLWidget::GetByTag("forecast", true)->GetText(); }
    // Worked out anew at each call, so call it after the clicks it is to account for.
    std::string Foretold() { return TopAligned(Forecast(*game.GetApplication().GetPlayer()).Text(), 5); }

    GameSession game;
};

TEST_F(ForecastPanelTest, TheAheadTabFollowsTheLabourSliders)
{
    ASSERT_TRUE(game.ClickTab("reign", 3));
    EXPECT_EQ(Shown(), Foretold());
    EXPECT_EQ(Shown().find("Grain -"), std::string::npos) << "the start grows grain: " << Shown();
    // Farmers from 25% to 5%: the grain now falls and runs out.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(game.Click("farmers--"));
    // Away from the controls, where the look ahead gives way to the forecast.
    ASSERT_TRUE(game.MoveTo(Pixel{799, 320}));
    EXPECT_EQ(Shown(), Foretold());
    EXPECT_NE(Shown().find("Grain -"), std::string::npos) << Shown();
    EXPECT_NE(Shown().find("weeks at this ration"), std::string::npos) << Shown();
    EXPECT_NE(Shown().find("no famine begins before week 48"), std::string::npos) << Shown();
}

} // namespace

namespace {

TEST_F(ForecastPanelTest, RestingOnAControlLooksAheadInSlicesAndLeavingShowsTheForecastAgain)
{
    ASSERT_TRUE(game.ClickTab("reign", 3));
    ASSERT_TRUE(game.MoveTo(GameSession::At("farmers++")));
    ASSERT_NE(game.GetApplication().GetLookAhead(), nullptr);
    EXPECT_NE(Shown().find("Looking ahead..."), std::string::npos) << Shown();
    // The move above counts as update 1, so more than 4 means at least four further passes. The
    // limit of 100 ends the loop if the work never finishes, and the check on GetDone then fails.
    int updates = 1;
    for (; updates < 100 && !game.GetApplication().GetLookAhead()->GetDone(); ++updates)
        ASSERT_TRUE(game.Pass());
    const LookAhead& ahead = *game.GetApplication().GetLookAhead();
    ASSERT_TRUE(ahead.GetDone());
    EXPECT_GT(updates, 4) << "run in slices, not in one update";
    EXPECT_EQ(Shown(), ahead.Text());
    EXPECT_EQ(Shown().rfind("In 4 weeks at these settings, 16 runs:\nPeople ", 0), 0u) << Shown();
    ASSERT_TRUE(game.MoveTo(Pixel{799, 320}));
    EXPECT_EQ(game.GetApplication().GetLookAhead(), nullptr);
    EXPECT_EQ(Shown(), Foretold());
}

} // namespace
