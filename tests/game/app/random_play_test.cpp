#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include "engine/glwidget/glwidget.h"
#include "game/sim/country.h"
#include "tests/game/app/game_session.h"

namespace {

const char* const Buttons[] = {"update", "buybut", "sellbut", "PrevPage", "NextPage",
                               "farmers--", "farmers++", "butchers--", "butchers++", "educators--",
                               "educators++", "warriors--", "warriors++", "doctors--", "doctors++",
                               "lration--", "lration++", "gration--", "gration++"};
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
        if (GLWidget::GetByTag("__msgbox_ok", false) != nullptr) {
            ASSERT_TRUE(game.Click("__msgbox_ok"));
            continue;
        }
        switch (rand() % 8) {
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
        default:
            ASSERT_TRUE(game.Pass(400 + rand() % 800));
        }
        ExpectFinite(player);
        if (testing::Test::HasFailure())
            FAIL() << "after action " << action;
    }
    ASSERT_TRUE(game.Release());
}
