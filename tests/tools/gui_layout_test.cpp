#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#include "engine/glwidget/glwidget.h"
#include "tests/support/game_session.h"
#include "tests/support/test_window.h"
#include "tools/soak/gui_layout.h"

namespace {

// The random player reads the game's screen without the engine; every widget
// it aims at must be where the engine puts it, within a pixel.
TEST(SoakLayout, ThePlayerAimsWhereTheEngineLaysTheGamesScreenOut)
{
    TestWindow window;
    ASSERT_TRUE(window.IsOpen()) << window.GetError();
    ASSERT_EQ(chdir(SourcePath("data").c_str()), 0);
    GLWidget::StartGUI("my.gui.debug");
    soak::GuiLayout layout;
    ASSERT_TRUE(layout.Read("my.gui.debug"));
    soak::GuiSpace space(800, 600);
    int compared = 0;
    for (const char* type : {"Win", "TWin", "Frame", "Butt", "Slide", "Combo", "Label", "Graph"}) {
        for (const std::string& tag : layout.TagsOfType(type)) {
            double gx = 0, gy = 0;
            if (!layout.Position(tag, gx, gy))
                continue;
            soak::Point player = space.ToPixel(gx, gy);
            GLWidget* widget = GLWidget::GetByTag(tag, true);
            // A slider's place is the middle of its track, which the engine
            // centres its knob's thickness on.
            Pixel engine = std::string(type) == "Slide" ? GameSession::At(widget, 0, 0.5f)
                                                        : GameSession::AtPosition(widget);
            EXPECT_NEAR(player.x, engine.x, 1) << tag;
            EXPECT_NEAR(player.y, engine.y, 1) << tag;
            ++compared;
        }
    }
    EXPECT_GT(compared, 60) << "the player should know nearly every widget";
    GLWidget::Quit();
}

}
