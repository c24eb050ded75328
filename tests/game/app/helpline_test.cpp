/*
 * Moves the pointer over the game screen and checks the text of the help line. The expected text
 * comes from the application's own HelpLine, looked up by widget tag, and is compared with what
 * the "helpline" widget shows. The ration lines are also checked against the thresholds of the
 * player's food stores, so the wording cannot drift from the rules.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/strings.h"
#include "engine/glwidget/glwidget.h"
#include "game/app/helpline.h"
#include "game/sim/country.h"
#include "tests/support/game_session.h"

namespace {

class Help : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.Start()); }

    std::string Shown() { return GLWidget::GetByTag("helpline", true)->GetText(); }
    const HelpLine& Line() { return game.GetApplication().GetHelpLine(); }

    GameSession game;
};

// Every control of the game screen's first tabs, and the panels around them.
const char* const controls[] = {
    "update", "pausebut", "speed1", "speed4", "speed16", "speed64", "alertpause", "exitbut", "PrevPage", "NextPage",
    "farmers", "farmers--", "farmers++", "butchers", "butchers--", "butchers++", "educators", "educators--",
    "educators++", "warriors", "warriors--", "warriors++", "doctors", "doctors--", "doctors++", "lration",
    "lration--", "lration++", "gration", "gration--", "gration++", "justiceslide", "justice--", "justice++",
    "countrysel", "buybut", "sellbut", "stockbuy", "grainbuy", "finebuy", "funds", "date", "popinfo",
    "storelab", "paperlab", "continentinfo", "speedlab", "fps", "savebut", "loadbut", "exitloadbut", "savedlab",
    "exitedlab"};

TEST_F(Help, RestingThePointerOnAControlShowsItsLine)
{
    for (const char* tag : controls) {
        const std::string* text = Line().Find(tag);
        // Find returns null for a tag without text, so this must stop the test before the pointer
        // is used.
        ASSERT_NE(text, nullptr) << tag << " has no help text";
        ASSERT_TRUE(game.MoveTo(GameSession::At(tag)));
        // The stored line has single percent signs and the widget's text has doubled ones, so "5%"
        // is expected as "5%%".
        EXPECT_EQ(Shown(), str_replace("%", "%%", *text)) << tag;
    }
}

TEST_F(Help, ASpotWithoutALineOfItsOwnShowsItsPanelsAndTheBlueShowsTheHint)
{
    // The window's corner just inside its border, where no control is.
    ASSERT_TRUE(game.MoveTo(GameSession::At("jobswin", 0.01f, 0.02f)));
    EXPECT_EQ(Shown(), str_replace("%", "%%", *Line().Find("jobswin")));
    ASSERT_TRUE(game.MoveTo(Pixel{320, 400}));
    EXPECT_EQ(Shown(), HelpLine::IdleText);
}

TEST_F(Help, TheRationLinesStateTheGamesOwnThresholds)
{
    Country& player = *game.GetApplication().GetPlayer();
    struct Store {
        const char* tag;
        const FoodStore& store;
    };
    // The stores are held by reference, so the thresholds are read from the player's own country.
    const Store stores[] = {{"lration", player.GetLivestock()}, {"gration", player.GetGrain()}};
    for (const Store& s : stores) {
        char expected[160];
        snprintf(expected, sizeof expected, "Normal %.3f, hungry at %.3f or less, well fed at %.3f or more.",
                 static_cast<double>(s.store.GetBaseRation()), static_cast<double>(s.store.GetHungryRation()),
                 static_cast<double>(s.store.GetWellFedRation()));
        // Only this sentence has to appear; the rest of the line is free to change.
        EXPECT_NE(Line().Find(s.tag)->find(expected), std::string::npos) << *Line().Find(s.tag);
        // The label beside each slider must give the same help as the slider.
        EXPECT_EQ(*Line().Find(std::string(s.tag) + "lab"), *Line().Find(s.tag));
    }
}

}
