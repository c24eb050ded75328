#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/glwidget/glwidget.h"
#include "engine/glwidget/theme.h"
#include "game/sim/country.h"
#include "tests/support/game_session.h"
#include "tests/support/test_window.h"

namespace {

const char* const Buttons[] = {"update", "buybut", "sellbut", "PrevPage", "NextPage",
                               "farmers--", "farmers++", "butchers--", "butchers++", "educators--",
                               "educators++", "warriors--", "warriors++", "doctors--", "doctors++",
                               "lration--", "lration++", "gration--", "gration++", "justice--",
                               "justice++", "pausebut", "speed1", "speed4", "speed16", "speed64", "span10",
                               "span52", "spanall"};
// Every tab of the screen's tab windows.
struct Tab {
    const char* window;
    int index;
};
const Tab Tabs[] = {{"reports", 0}, {"reports", 1}, {"reports", 2}, {"reign", 0}, {"reign", 1}, {"reign", 2}, {"reign", 3}};
const char* const Sliders[] = {"farmers", "butchers", "educators", "warriors", "doctors", "lration",
                               "gration", "justiceslide", "stockbuy", "grainbuy", "finebuy"};

template <size_t N>
const char* Pick(const char* const (&tags)[N])
{
    return tags[static_cast<size_t>(rand()) % N];
}

void ExpectFinite(const Country& player)
{
    EXPECT_TRUE(std::isfinite(player.GetFunds())) << player.GetFunds();
    EXPECT_TRUE(std::isfinite(player.GetLivestock().GetAmount())) << player.GetLivestock().GetAmount();
    EXPECT_TRUE(std::isfinite(player.GetGrain().GetAmount())) << player.GetGrain().GetAmount();
    EXPECT_TRUE(std::isfinite(player.GetPopulation()));
    EXPECT_GE(player.GetPopulation(), 0.0f);
    EXPECT_GE(player.GetMorale(), 0.0f);
    EXPECT_GE(player.GetOpinion(), 0.0f);
    for (const char* label : {"stockbuylab", "grainbuylab", "finebuylab"})
        EXPECT_EQ(GLWidget::GetByTag(label, true)->GetText().find('-'), std::string::npos)
            << GLWidget::GetByTag(label, true)->GetText();
}

// A slider dragged from anywhere on it to past one of its ends.
void DragToEnd(GameSession& game, const char* slider, bool top)
{
    Pixel from = GameSession::At(slider, static_cast<float>(rand() % 101) / 100);
    Pixel to = GameSession::At(slider, top ? 1.1f : -0.1f);
    ASSERT_TRUE(game.MoveTo(from) && game.Press(from));
    for (int step = 1; step <= 4; ++step)
        ASSERT_TRUE(game.MoveTo({from.x + (to.x - from.x) * step / 4, from.y}));
    ASSERT_TRUE(game.Lift(to));
}

// One move of a hurried random player: mostly the week button, other
// buttons, tabs, quick drags across sliders, trades of all it can afford or
// holds with any partner, and waits; a message box is answered.
void PlayOneMove(GameSession& game)
{
    if (GLWidget::GetByTag("__msgbox_ok", false) != nullptr) {
        ASSERT_TRUE(game.Click("__msgbox_ok"));
        return;
    }
    switch (rand() % 11) {
    case 0:
    case 1:
    case 2:
        ASSERT_TRUE(game.Click("update"));
        break;
    case 3:
    case 4:
        ASSERT_TRUE(game.Click(Pick(Buttons)));
        break;
    case 5:
    case 6: {
        // A quick drag: a few large moves, as a hurried player makes them.
        const char* slider = Pick(Sliders);
        Pixel from = GameSession::At(slider, static_cast<float>(rand() % 101) / 100);
        Pixel to = GameSession::At(slider, static_cast<float>(rand() % 121) / 100 - 0.1f);
        ASSERT_TRUE(game.MoveTo(from) && game.Press(from));
        for (int step = 1; step <= 4; ++step)
            ASSERT_TRUE(game.MoveTo({from.x + (to.x - from.x) * step / 4, from.y}));
        ASSERT_TRUE(game.Lift(to));
        break;
    }
    case 7: {
        const Tab& tab = Tabs[static_cast<size_t>(rand()) % std::size(Tabs)];
        ASSERT_TRUE(game.ClickTab(tab.window, tab.index));
        break;
    }
    case 8: {
        // Everything the funds buy, or as much as they say to sell.
        DragToEnd(game, rand() % 2 ? "stockbuy" : "grainbuy", true);
        ASSERT_TRUE(game.Click(rand() % 2 ? "buybut" : "sellbut"));
        break;
    }
    case 9: {
        // Another partner from the country list.
        ASSERT_TRUE(game.Click("countrysel"));
        GLWidget* list = GLWidget::GetByTag("countrysel", true);
        float row = 2 * list->GetTheme()->GetFontSize().y / list->GetSize().y;
        Pixel item = GameSession::At(list, 0.5f, -(static_cast<float>(rand() % 12) + 0.5f) * row);
        ASSERT_TRUE(game.MoveTo(item) && game.Press(item) && game.Lift(item));
        break;
    }
    default:
        ASSERT_TRUE(game.Pass(400 + rand() % 800));
    }
}

} // namespace

// Months of play by a seeded random player in this process, where every
// number can be read: the world stays finite and the game keeps answering.
TEST(RandomPlay, RandomControlsForMonthsKeepTheWorldFinite)
{
    GameSession game;
    ASSERT_TRUE(game.Start());
    srand(1358);
    Country& player = *game.GetApplication().GetPlayer();
    for (int action = 0; action < 120; ++action) {
        PlayOneMove(game);
        ExpectFinite(player);
        if (testing::Test::HasFailure())
            FAIL() << "after action " << action;
    }
    ASSERT_TRUE(game.Release());
}

// After each random move the game moves on by an update without a frame,
// sometimes after a pointer move, so that the kept picture is a step old:
// the frame then shown, kept picture or not, must be the one that drawing
// everything gives.
TEST(RandomPlay, KeptPicturesAreShownOnlyWhereDrawingGivesTheSame)
{
    GameSession game;
    ASSERT_TRUE(game.Start());
    srand(1812);
    FrameImage& image = game.GetApplication().GetFrameImage();
    int reused = 0;
    int drawn = 0;
    for (int action = 0; action < 60; ++action) {
        PlayOneMove(game);
        // A frame with no time passing draws the look the move ended with
        // once more, and so keeps it.
        ASSERT_TRUE(game.Pass(0));
        if (rand() % 2) {
            SDL_Event motion = {};
            motion.type = SDL_MOUSEMOTION;
            motion.motion.x = static_cast<Uint16>(rand() % 800);
            motion.motion.y = static_cast<Uint16>(rand() % 600);
            SDL_PushEvent(&motion);
        }
        ASSERT_TRUE(game.Update(rand() % 3 == 0 ? 0 : rand() % 40));
        ASSERT_TRUE(game.GetApplication().Render());
        bool shownAgain = image.GetShown();
        std::vector<uint8_t> shown = ReadWindowPixels(800, 600);
        image.Forget();
        ASSERT_TRUE(game.GetApplication().Render());
        ASSERT_TRUE(ReadWindowPixels(800, 600) == shown) << "action " << action << (shownAgain ? ": a kept picture" : ": a drawn frame");
        ++(shownAgain ? reused : drawn);
    }
    EXPECT_GT(reused, 5);
    EXPECT_GT(drawn, 20);
    ASSERT_TRUE(game.Release());
}
