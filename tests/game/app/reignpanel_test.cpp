/*
 * Plays a started game through its buttons and sliders and reads back what the reign widgets show:
 * the week's account, the graphs, the notices and the food state. Each test looks widgets up by
 * tag in its own session, acts, and then compares text, points or colours. The figures are checked
 * against the report and the player of the same session, so the tests hold whatever the random
 * start was.
 */
#include <gtest/gtest.h>
#include <string>

#include "engine/glwidget/glwidget.h"
#include "engine/glwidget/graph.h"
#include "engine/glwidget/label.h"
#include "engine/glwidget/theme.h"
#include "game/sim/country.h"
#include "game/sim/reignreport.h"
#include "tests/support/game_session.h"

namespace {

class ReignPanel : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.Start()); }

    std::string Text(const char* tag) { return GLWidget::GetByTag(tag, true)->GetText(); }
    bool Starts(const char* tag, const std::string& start) { return Text(tag).compare(0, start.size(), start) == 0; }
    // The tag must name a Graph, since the result of the cast is used without a check.
    Graph& GraphOf(const char* tag) { return *dynamic_cast<Graph*>(GLWidget::GetByTag(tag, true)); }

    GameSession game;
};

TEST_F(ReignPanel, AWeekShowsItsAccountAndAPointADayInTheGraphs)
{
    EXPECT_TRUE(Starts("weekinfo", "The first week's account comes when it ends."));
    // One point stands in the graph before any week has passed, which is why two weeks give three
    // points below.
    ASSERT_EQ(GraphOf("fundsgraph").GetSeries(0).history.GetPoints().size(), 1u) << "the start of the reign";
    ASSERT_TRUE(game.Click("update"));
    ASSERT_TRUE(game.Click("update"));
    EXPECT_TRUE(Starts("weekinfo", "Week 2 of the reign\nPeople ")) << Text("weekinfo");
    EXPECT_TRUE(Starts("reigninfo", "Weeks reigned: 2\nPeople: ")) << Text("reigninfo");
    const ReignReport& report = *game.GetApplication().GetReport();
    // The plus sign is expected only when the change rounds to at least one. A change of 12.3
    // looks for "Funds +", while 0.3 or a loss looks for "Funds " alone.
    std::string funds = "Funds " + std::string(report.GetLastWeek().FundsChange() >= 0.5 ? "+" : "");
    EXPECT_NE(Text("weekinfo").find(funds), std::string::npos) << Text("weekinfo");
    struct Expected {
        const char* graph;
        size_t series;
    };
    for (Expected e : {Expected{"fundsgraph", 1}, Expected{"peoplegraph", 1}, Expected{"storesgraph", 2},
                       Expected{"moodgraph", 3}}) {
        Graph& graph = GraphOf(e.graph);
        ASSERT_EQ(static_cast<size_t>(graph.GetSeriesCount()), e.series) << e.graph;
        const std::vector<GraphPoint>& points = graph.GetSeries(0).history.GetPoints();
        ASSERT_EQ(points.size(), 3u) << e.graph << ": one point for each week's jump";
        EXPECT_FLOAT_EQ(points.back().xLast, 2.0f) << "x counts weeks of the reign";
    }
    // The newest point must carry the funds as they stand after the second week, not those before
    // it.
    EXPECT_FLOAT_EQ(GraphOf("fundsgraph").GetSeries(0).history.GetPoints().back().y,
                    game.GetApplication().GetPlayer()->GetFunds());

    ASSERT_TRUE(game.ClickTab("reports", 2));
    // A single click sets the span of all four graphs, so each is checked.
    ASSERT_TRUE(game.Click("span10"));
    for (const char* graph : {"fundsgraph", "peoplegraph", "storesgraph", "moodgraph"})
        EXPECT_EQ(GraphOf(graph).GetSpan(), 10.0f) << graph;
    EXPECT_EQ(Text("spanlab"), "Showing the last 10 weeks");
    ASSERT_TRUE(game.Click("spanall"));
    // The whole reign is kept as a span of zero, not as a number of weeks.
    EXPECT_EQ(GraphOf("moodgraph").GetSpan(), 0.0f);
}

TEST_F(ReignPanel, ARefusedPurchaseIsNoticedWithItsReason)
{
    // With both sliders at the top the two purchases together cost more than the funds, so the
    // click is refused.
    GLWidget::GetByTag("stockbuy", true)->SetLevel(1);
    GLWidget::GetByTag("grainbuy", true)->SetLevel(1);
    ASSERT_TRUE(game.Click("buybut"));
    ASSERT_NE(GLWidget::GetByTag("__msgbox_ok", false), nullptr) << "the described message box still opens";
    EXPECT_NE(Text("notices").find(": Purchase refused: costs "), std::string::npos) << Text("notices");
    // The six characters compared are the month and day of the game's first date, 1358/05/16, and
    // a colon.
    EXPECT_EQ(Text("notices").compare(0, 6, "05/16:"), 0) << "dated: " << Text("notices");
}

TEST_F(ReignPanel, TheFoodStateIsRedWhenThePeopleStarveAndAmberWhenHungry)
{
    Label& food = *dynamic_cast<Label*>(GLWidget::GetByTag("foodstate", true));
    Vector plain = food.GetTheme()->GetTextColour();
    EXPECT_TRUE(Starts("foodstate", "Fed as normal: livestock ration 0.100, grain 0.200"));
    EXPECT_EQ(food.GetTextColour().x, plain.x);
    // The ration is 0.2 times the slider's level: 0.2 gives 0.040, below the starving limit of
    // 0.050. The later 0.35 gives 0.070, which lies between that limit and the hungry one of
    // 0.075.
    GLWidget::GetByTag("lration", true)->SetLevel(0.2f);
    // The text and colour are read only after time has passed, so that the panel has taken up the
    // new level.
    ASSERT_TRUE(game.Pass());
    EXPECT_EQ(Text("foodstate"), "Starving: livestock ration 0.040, starving at 0.050 or less");
    Vector red = food.GetTextColour();
    EXPECT_GT(red.x, 0.9f);
    EXPECT_LT(red.y, 0.5f);
    GLWidget::GetByTag("lration", true)->SetLevel(0.35f);
    ASSERT_TRUE(game.Pass());
    EXPECT_EQ(Text("foodstate"), "Hungry: livestock ration 0.070, hungry at 0.075 or less");
    Vector amber = food.GetTextColour();
    // The two warnings are told apart by green, which amber has more of, so no exact colours are
    // fixed here.
    EXPECT_GT(amber.y, red.y);
    EXPECT_LT(amber.z, 0.5f);
}

}
