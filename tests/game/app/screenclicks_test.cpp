#include <algorithm>
#include <gtest/gtest.h>
#include <string>

#include "engine/glwidget/glwidget.h"
#include "engine/glwidget/slider.h"
#include "engine/glwidget/theme.h"
#include "game/sim/country.h"
#include "tests/support/game_session.h"

namespace {

// Clicks on the game screen through SDL's queue, where a widget lies over
// another or a control is pressed where its knob is not.
class ScreenClicks : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.Start()); }

    std::string Text(const char* tag) { return GLWidget::GetByTag(tag, true)->GetText(); }

    // A purchase the funds cannot pay: the box that refuses it opens.
    void OpenRefusal()
    {
        GLWidget::GetByTag("stockbuy", true)->SetLevel(0.9f);
        GLWidget::GetByTag("grainbuy", true)->SetLevel(0.9f);
        game.GetApplication().GetPlayer()->SetFunds(-1);
        ASSERT_TRUE(game.Click("buybut"));
        ASSERT_NE(GLWidget::GetByTag("__msgbox", false), nullptr);
    }

    // Drags the box by its title bar until its pixel at box lies on to.
    void MoveBox(Pixel box, Pixel to)
    {
        Pixel title = GameSession::At("__msgbox", 0.5f, 0.97f);
        ASSERT_TRUE(game.Drag(title, {title.x + to.x - box.x, title.y + to.y - box.y}));
    }

    // The pixel of a slider's knob at a level.
    static Pixel Knob(const char* tag, float level)
    {
        Slider* slider = dynamic_cast<Slider*>(GLWidget::GetByTag(tag, true));
        float track = slider->GetTrack().x, k = slider->GetTheme()->GetMarkSize();
        return GameSession::At(slider, level * track / (track + k), 0.5f);
    }

    GameSession game;
};

TEST_F(ScreenClicks, AClickOnTheMessageBoxOverNextWeekMovesNoWeek)
{
    struct Case {
        const char* name;
        // Where on the box Next-Week lies: its OK button or a point of its body.
        bool onOk;
        float fx, fy;
        bool closes;
    } cases[] = {
        {"OK over Next-Week", true, 0, 0, true},
        {"the body over Next-Week", false, 0.03f, 0.15f, false},
    };
    // Paused, only Next-Week moves the date.
    ASSERT_TRUE(game.Click("pausebut"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenRefusal();
        Pixel week = GameSession::At("update");
        MoveBox(c.onOk ? GameSession::At("__msgbox_ok") : GameSession::At("__msgbox", c.fx, c.fy), week);
        const std::string date = Text("date");
        ASSERT_TRUE(game.MoveTo(week) && game.Press(week) && game.Lift(week));
        ASSERT_TRUE(game.Pass());
        EXPECT_EQ(Text("date"), date) << "the click reached the week button under the box";
        EXPECT_EQ(GLWidget::GetByTag("__msgbox", false) == nullptr, c.closes);
        if (!c.closes) {
            ASSERT_TRUE(game.Click("__msgbox_ok"));
            ASSERT_TRUE(game.Pass());
        }
        ASSERT_EQ(GLWidget::GetByTag("__msgbox", false), nullptr);
        ASSERT_TRUE(game.Click("update"));
        EXPECT_NE(Text("date"), date) << "with the box gone, Next-Week moves the week on";
    }
}

TEST_F(ScreenClicks, APressOnASlidersTrackMovesItsKnobThere)
{
    // Job shares that add up to less than all: no other trade gives way.
    struct Case {
        const char* slider;
        float level;
    } cases[] = {{"farmers", 0.1f},  {"butchers", 0.2f},  {"educators", 0.2f}, {"warriors", 0.15f},
                 {"doctors", 0.12f}, {"lration", 0.8f},
                 {"gration", 0.15f}, {"justiceslide", 0.9f}, {"stockbuy", 0.7f}, {"grainbuy", 0.25f},
                 {"finebuy", 0.95f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider);
        GLWidget* slider = GLWidget::GetByTag(c.slider, true);
        ASSERT_GT(std::abs(slider->GetLevel() - c.level), 0.1f) << "the press is beside the knob";
        // A pixel is about a hundredth of a track.
        float pixel = 2 * GLWidget::GetHalfHeight() / 600 / dynamic_cast<Slider*>(slider)->GetTrack().x;
        Pixel at = Knob(c.slider, c.level);
        ASSERT_TRUE(game.MoveTo(at) && game.Press(at) && game.Lift(at));
        ASSERT_TRUE(game.Pass());
        EXPECT_NEAR(slider->GetLevel(), c.level, 1.5f * pixel);
    }
    // Past the track's end the knob goes to the top, where Sell offers the
    // whole store.
    Slider* stock = dynamic_cast<Slider*>(GLWidget::GetByTag("stockbuy", true));
    Pixel end = Knob("stockbuy", 1 + stock->GetTheme()->GetMarkSize() / 4 / stock->GetTrack().x);
    ASSERT_TRUE(game.MoveTo(end) && game.Press(end) && game.Lift(end));
    EXPECT_EQ(GLWidget::GetByTag("stockbuy", true)->GetLevel(), 1.0f);
    Country& player = *game.GetApplication().GetPlayer();
    ASSERT_GT(player.GetLivestock().GetAmount(), 1000.0f);
    ASSERT_TRUE(game.Click("sellbut"));
    EXPECT_EQ(player.GetLivestock().GetAmount(), 0.0f);
}

} // namespace
