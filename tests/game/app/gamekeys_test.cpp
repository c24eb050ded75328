/*
 * Sends keys to a running game and reads what they did from the labels, the tab windows, the clock
 * and the date. Presses and releases go through GameSession, which also moves the game's time on;
 * shift is set in SDL's own state, not sent as a key.
 */
#include <SDL/SDL.h>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "engine/glwidget/glwidget.h"
#include "engine/glwidget/tabwindow.h"
#include "game/sim/date.h"
#include "tests/support/game_session.h"

namespace {

class GameKeysTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.Start()); }
    // SDL keeps the modifier state for the whole process, so a test stopped with shift held would
    // pass it on to the next.
    void TearDown() override { SDL_SetModState(KMOD_NONE); }

    std::string Pace() { return GLWidget::GetByTag("speedlab", true)->GetText(); }
    int Tab(const char* window) { return dynamic_cast<TabWindow*>(GLWidget::GetByTag(window, true))->GetCurrentTab(); }
    std::string DateText()
    {
        std::ostringstream out;
        out << *game.GetApplication().GetDate();
        return out.str();
    }
    bool Tap(SDLKey key) { return game.KeyDown(key) && game.KeyUp(key); }

    GameSession game;
};

TEST_F(GameKeysTest, TheDigitsChooseTheSpeedsAndGoOnFromAPause)
{
    struct Case {
        SDLKey key;
        int speed;
        const char* pace;
    };
    const Case cases[] = {
        {SDLK_4, 64, "Speed: 64 times"},
        {SDLK_2, 4, "Speed: 4 times"},
        {SDLK_3, 16, "Speed: 16 times"},
        {SDLK_1, 1, "Speed: normal"},
    };
    for (const Case& c : cases) {
        // Paused before each digit, so the key must both set the speed and end the pause. SDLK_1
        // comes last, where normal speed is a change from 16.
        ASSERT_TRUE(Tap(SDLK_SPACE));
        ASSERT_EQ(Pace(), "Paused");
        ASSERT_TRUE(Tap(c.key));
        EXPECT_EQ(Pace(), c.pace) << c.speed;
        EXPECT_EQ(game.GetApplication().GetClock().GetSpeed(), c.speed);
        EXPECT_FALSE(game.GetApplication().GetClock().GetPaused()) << c.speed;
    }
}

TEST_F(GameKeysTest, SixtyFourTimesRunsItsStepsASecond)
{
    ASSERT_TRUE(Tap(SDLK_4));
    Date& date = *game.GetApplication().GetDate();
    // Only the time of day: the sum below adds whole days counted from the 16th, the day the reign
    // starts.
    const int start = date.GetHour() * 3600 + date.GetMinute() * 60 + date.GetSecond();
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(game.Update(20));
    // The key's own passes may have run a step or two before.
    const int passed = (date.GetDay() - 16) * 86400 + date.GetHour() * 3600 + date.GetMinute() * 60 +
                       date.GetSecond() - start;
    // Fifty updates of 20 ms make one second, for 64 steps of 300 to 359 game seconds: 19200 to
    // 22976 in all.
    EXPECT_GE(passed, 64 * 300);
    EXPECT_LE(passed, 64 * 359);
}

TEST_F(GameKeysTest, NIsNextWeekOncePerPressEvenWhilePaused)
{
    ASSERT_TRUE(Tap(SDLK_SPACE));
    ASSERT_TRUE(game.KeyDown(SDLK_n));
    for (int i = 0; i < 60; ++i)
        ASSERT_TRUE(game.Pass(20)) << "the key held past its repeat delay";
    ASSERT_TRUE(game.KeyUp(SDLK_n));
    // Held for 1200 ms, the key gives one week, from the 16th to the 23rd; a repeat would have
    // gone further.
    EXPECT_EQ(DateText(), "1358/05/23 00:00:00");
    ASSERT_TRUE(Tap(SDLK_n));
    EXPECT_EQ(DateText(), "1358/05/30 00:00:00");
}

TEST_F(GameKeysTest, TabTurnsTheReignReportAndShiftTabTheContinentsReports)
{
    // The key wraps from tab 3 to 0 and ends on 1, where the reign window must stay while shift
    // turns the other.
    const int reignTabs[] = {1, 2, 3, 0, 1};
    for (int expected : reignTabs) {
        ASSERT_TRUE(Tap(SDLK_TAB));
        EXPECT_EQ(Tab("reign"), expected);
        EXPECT_EQ(Tab("reports"), 0);
    }
    SDL_SetModState(KMOD_LSHIFT);
    const int reportsTabs[] = {1, 2, 0};
    for (int expected : reportsTabs) {
        ASSERT_TRUE(Tap(SDLK_TAB));
        EXPECT_EQ(Tab("reports"), expected);
        EXPECT_EQ(Tab("reign"), 1);
    }
    // The tab the key chose is the one under the pointer: its label's help shows.
    SDL_SetModState(KMOD_NONE);
    ASSERT_TRUE(Tap(SDLK_TAB));
    ASSERT_TRUE(Tap(SDLK_TAB));
    ASSERT_EQ(Tab("reign"), 3);
    ASSERT_TRUE(game.MoveTo(GameSession::At("forecast", 0.1f, 0.9f)));
    const std::string* help = game.GetApplication().GetHelpLine().Find("forecast");
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(GLWidget::GetByTag("helpline", true)->GetText(), *help);
}

} // namespace
