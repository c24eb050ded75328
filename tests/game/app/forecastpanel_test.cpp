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
    EXPECT_EQ(Shown(), Foretold());
    EXPECT_NE(Shown().find("Grain -"), std::string::npos) << Shown();
    EXPECT_NE(Shown().find("weeks at this ration"), std::string::npos) << Shown();
    EXPECT_NE(Shown().find("no famine begins before week 48"), std::string::npos) << Shown();
}

} // namespace
