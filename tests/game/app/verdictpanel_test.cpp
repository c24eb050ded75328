/*
 * Plays the game through key taps, clicks and passes of time, and checks what the player sees when
 * a year or a whole reign is judged. The fixture starts a new game before each test, and its
 * helpers look widgets up by tag at every call, so they follow boxes as they open and close.
 * Expected box texts come from the Chronicle's own functions, so a change of wording there does
 * not break these checks.
 */
#include <SDL/SDL.h>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "engine/glwidget/glwidget.h"
#include "engine/glwidget/tabwindow.h"
#include "game/sim/chronicle.h"
#include "game/sim/country.h"
#include "game/sim/date.h"
#include "game/sim/reignreport.h"
#include "tests/support/game_session.h"

namespace {

class Verdicts : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.Start()); }

    Application& App() { return game.GetApplication(); }
    // Null stands for "no box open"; the tests compare with it after the box has been answered.
    GLWidget* Box() { return GLWidget::GetByTag("__msgbox", false); }
    std::string BoxText() { return GLWidget::GetByTag("__msgbox_message", true)->GetText(); }
    std::string DateText()
    {
        std::ostringstream out;
        out << *App().GetDate();
        return out.str();
    }
    bool Tap(SDLKey key) { return game.KeyDown(key) && game.KeyUp(key); }

    GameSession game;
};

TEST_F(Verdicts, AYearEndsWithItsVerdictInABoxAndTheNotices)
{
    for (int week = 0; week < 52; ++week)
        ASSERT_TRUE(Tap(SDLK_n));
    ASSERT_EQ(App().GetReport()->GetWeeksReigned(), 52);
    ASSERT_EQ(App().GetChronicle()->GetYears().size(), 1u);
    // A reference into the chronicle's list, so no further week may be played while it is in use.
    const YearVerdict& year = App().GetChronicle()->GetYears()[0];
    EXPECT_EQ(year.people, App().GetPlayer()->GetPopulation());
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(BoxText(), Chronicle::YearText(year));
    EXPECT_NE(BoxText().find("The chronicles call you " + year.rating), std::string::npos);
    bool noticed = false;
    for (const Notice& notice : App().GetReport()->GetNotices())
        noticed = noticed || notice.text == Chronicle::YearLine(year);
    EXPECT_TRUE(noticed);
    ASSERT_TRUE(game.Click("__msgbox_ok"));
    EXPECT_EQ(Box(), nullptr);
}

TEST_F(Verdicts, TheEndStopsTheClockAndOffersTheHistoryOrANewReign)
{
    // With nobody left, the very next weekly step ends the reign.
    App().GetPlayer()->SetPopulation(0);
    ASSERT_TRUE(Tap(SDLK_n));
    ASSERT_TRUE(App().GetChronicle()->GetEnded());
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(BoxText(), App().GetChronicle()->ClosingText(*App().GetPlayer(), *App().GetReport()));
    EXPECT_EQ(App().GetReport()->GetNotices().front().text, "The reign is over: no one is left to rule");
    EXPECT_EQ(GLWidget::GetByTag("speedlab", true)->GetText(), "Paused: the end");
    const std::string over = DateText();
    // Neither the clock nor Next-Week moves on.
    ASSERT_TRUE(Tap(SDLK_SPACE));
    ASSERT_TRUE(Tap(SDLK_4));
    // One pass of 1001 moves the date when the clock runs, as the last checks show, so three that
    // leave it alone prove that it stands still.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(game.Pass(1001));
    ASSERT_TRUE(Tap(SDLK_n));
    EXPECT_EQ(DateText(), over);
    EXPECT_TRUE(App().GetClock().GetPaused());

    ASSERT_TRUE(game.Click("__msgbox_no"));
    ASSERT_TRUE(game.Pass());
    EXPECT_EQ(Box(), nullptr);
    EXPECT_EQ(dynamic_cast<TabWindow*>(GLWidget::GetByTag("reports", true))->GetCurrentTab(), 2) << "the history";
    ASSERT_TRUE(game.Click("update"));
    ASSERT_NE(Box(), nullptr) << "Next-Week asks again";
    ASSERT_TRUE(game.Click("__msgbox_yes"));
    ASSERT_TRUE(game.Pass());
    EXPECT_EQ(Box(), nullptr);
    EXPECT_FALSE(App().GetChronicle()->GetEnded());
    EXPECT_EQ(App().GetPlayer()->GetPopulation(), 38685.0f);
    EXPECT_EQ(DateText(), "1358/05/16 00:00:00");
    EXPECT_FALSE(App().GetClock().GetPaused());
    EXPECT_EQ(App().GetClock().GetSpeed(), 1);
    EXPECT_EQ(App().GetReport()->GetWeeksReigned(), 0);
    ASSERT_TRUE(game.Pass(1001));
    EXPECT_NE(DateText(), "1358/05/16 00:00:00") << "the new reign's clock runs";
    // Nothing formats this string, so the label's stored text must hold both percent signs.
    EXPECT_EQ(GLWidget::GetByTag("farmerslab", true)->GetText(), "Farmers: 25%%");
}

} // namespace
