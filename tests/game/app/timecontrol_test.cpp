/*
 * Drives the pause, speed and space-key controls and measures how far the game's date moves while
 * a known number of milliseconds passes. The label "speedlab" tells which speed is set, and the
 * date and the newspaper's story count tell whether time really ran. Each test has its own
 * session, which begins at midnight.
 */
#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "engine/glwidget/glwidget.h"
#include "game/sim/date.h"
#include "game/sim/newspaper.h"
#include "tests/support/game_session.h"

namespace {

class TimeControl : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.Start()); }

    std::string Text(const char* tag) { return GLWidget::GetByTag(tag, true)->GetText(); }
    std::string DateText()
    {
        std::ostringstream out;
        out << *game.GetApplication().GetDate();
        return out.str();
    }
    // Counts from midnight, so a difference of two readings holds only within one day. The runs
    // below stay well inside it.
    int SecondsOfDay()
    {
        Date& d = *game.GetApplication().GetDate();
        return (d.GetHour() * 60 + d.GetMinute()) * 60 + d.GetSecond();
    }
    size_t Stories() { return game.GetApplication().GetNewspaper()->GetStories().size(); }

    GameSession game;
};

TEST_F(TimeControl, PausedTheDateAndNewspaperStandStillWhileTheControlsWork)
{
    EXPECT_EQ(Text("speedlab"), "Speed: normal");
    ASSERT_TRUE(game.Click("pausebut"));
    EXPECT_EQ(Text("speedlab"), "Paused");
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(game.Pass(1500));
    EXPECT_EQ(DateText(), "1358/05/16 00:00:00");
    EXPECT_EQ(Stories(), 0u);

    float ration = GLWidget::GetByTag("lration", true)->GetLevel();
    ASSERT_TRUE(game.Click("lration++"));
    // A click on "++" moves the slider by one hundredth, and it works while the game is paused.
    EXPECT_NEAR(GLWidget::GetByTag("lration", true)->GetLevel(), ration + 0.01f, 1e-6);
    ASSERT_TRUE(game.Click("update"));
    EXPECT_EQ(DateText(), "1358/05/23 00:00:00") << "Next-Week is the player's own step";

    ASSERT_TRUE(game.KeyDown(SDLK_SPACE));
    EXPECT_EQ(Text("speedlab"), "Speed: normal") << "the space key goes on";
    // The key is still down here. One step takes a second at normal speed, so 1001 milliseconds
    // complete one, worth at least 300 seconds of game time.
    ASSERT_TRUE(game.Pass(1001));
    EXPECT_GE(SecondsOfDay(), 300) << "a held space key's repeats do not pause again";
    ASSERT_TRUE(game.KeyUp(SDLK_SPACE));
    ASSERT_TRUE(game.KeyDown(SDLK_SPACE));
    EXPECT_EQ(Text("speedlab"), "Paused") << "the next press pauses";
}

TEST_F(TimeControl, SixteenTimesRunsSixteenStepsOfTheSameLengthASecond)
{
    ASSERT_TRUE(game.Click("speed16"));
    EXPECT_EQ(Text("speedlab"), "Speed: 16 times");
    int start = SecondsOfDay();
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(game.Pass(10));
    int passed = SecondsOfDay() - start;
    // A hundred passes of 10 milliseconds make one second. Sixteen steps of 300 to 359 seconds
    // each give 4800 to 5744.
    EXPECT_GE(passed, 16 * 300);
    EXPECT_LE(passed, 16 * 359);
    ASSERT_TRUE(game.Click("speed1"));
    EXPECT_EQ(Text("speedlab"), "Speed: normal");
    start = SecondsOfDay();
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(game.Pass(10));
    // Two steps would take at least 600 seconds, so this bound shows that no more than one was
    // made.
    EXPECT_LE(SecondsOfDay() - start, 359) << "back to one step a second";
}

}
