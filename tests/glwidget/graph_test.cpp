/*
 * Tests a graph widget from its stored points up to its pixels. The history cases feed the same
 * points to a GraphHistory and to a plain record of the input, then hold one against the other.
 * The mark cases go through tables of ranges and values with the axis and texts expected for them.
 * The remaining cases run on the GUI fixture's window, and the one that checks drawing takes
 * positions from the layout and compares them with pixels read back. Pixels can only be read after
 * the graph has been added as a widget and Draw has run.
 */
#include <gmock/gmock.h>

#include <GL/gl.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/glwidget/graph.h"
#include "engine/glwidget/look.h"
#include "engine/glwidget/theme.h"
#include "tests/glwidget/gui_fixture.h"

namespace {

// Everything added to a history, to hold its stored points against.
struct Added {
    std::vector<float> xs;
    // sums is always one entry longer than xs and ys, because it starts with the sum of no values.
    std::vector<float> ys;
    // sums[i]: the sum of the first i ys.
    std::vector<double> sums{0};

    // Running sums make the mean of any run one subtraction and one division, whatever its length.
    // Adding 1, 3 and 5 leaves the sums 0, 1, 4, 9, so the last two have the mean (9 - 1) / 2 = 4.
    // The sums are doubles so that thousands of floats add up with little rounding error.
    void Add(float x, float y)
    {
        xs.push_back(x);
        ys.push_back(y);
        sums.push_back(sums.back() + y);
    }
};

// The stored points are consecutive runs of what was added, oldest first,
// each with the true mean of its run, coarser towards the past, and at
// least the newest perLevel - 1 of them exactly as added where there is
// more than one level.
void ExpectHolds(const GraphHistory& history, const Added& added)
{
    const std::vector<GraphPoint>& points = history.GetPoints();
    ASSERT_LE(points.size(), static_cast<size_t>(history.GetCapacity()));
    // Index of the first added point that no stored point has covered yet. Each stored point moves
    // it on by its count, so a gap or an overlap between runs shows up as a wrong xFirst or xLast.
    size_t at = 0;
    // Starting from the oldest point's own count lets the first comparison pass; from then on a
    // count may only stay the same or fall.
    int previousCount = points.empty() ? 0 : points.front().count;
    for (const GraphPoint& point : points) {
        // These two are ASSERTs because the lines below index xs and sums with at and the count.
        // They leave only this function, so a caller that wants to stop has to look at the failure
        // state itself.
        ASSERT_GE(point.count, 1);
        ASSERT_LE(at + point.count, added.xs.size());
        EXPECT_EQ(point.xFirst, added.xs[at]) << "point at " << at;
        EXPECT_EQ(point.xLast, added.xs[at + point.count - 1]) << "point at " << at;
        double mean = (added.sums[at + point.count] - added.sums[at]) / point.count;
        // The tolerance is relative for means beyond 1 and a flat 1e-5 below that, so a mean near
        // zero is not held to an impossible precision.
        EXPECT_NEAR(point.y, mean, 1e-5 * std::max(1.0, std::fabs(mean))) << "point at " << at;
        EXPECT_LE(point.count, previousCount) << "point at " << at << " is coarser than an older one";
        previousCount = point.count;
        at += point.count;
    }
    EXPECT_EQ(at, added.xs.size()) << "every point added is held";
    // A single level is all last level: it merges from the start.
    size_t raw = static_cast<size_t>(history.GetPerLevel() - 1);
    // With 4 per level and 3 levels the newest 3 points must have a count of 1. While fewer are
    // stored, all of them must.
    size_t recent = history.GetLevels() == 1 ? 0 : std::min(points.size(), raw);
    for (size_t i = points.size() - recent; i < points.size(); ++i)
        ASSERT_EQ(points[i].count, 1) << "a recent point was merged";
}

TEST(GraphHistoryTest, EveryShapeHoldsTrueMeansWithinItsCapacity)
{
    struct Case {
        int perLevel;
        int levels;
    } cases[] = {{1, 1}, {2, 1}, {1, 3}, {3, 2}, {4, 3}, {5, 4}, {8, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE("perLevel " + std::to_string(c.perLevel) + ", levels " + std::to_string(c.levels));
        GraphHistory history(c.perLevel, c.levels);
        Added added;
        float x = 0;
        // Steps that are multiples of 3 leave x where it is, other multiples of 5 move it by 2.5
        // and the rest by 0.5. Since 37 and 101 share no factor, y takes each whole number from
        // -50 to 50 once in every 101 points: -50, -13, 24, -40 and so on.
        for (int i = 0; i < 3000; ++i) {
            // Uneven steps, some of none, and values of both signs.
            x += i % 3 == 0 ? 0.0f : i % 5 == 0 ? 2.5f : 0.5f;
            float y = static_cast<float>((i * 37) % 101) - 50.0f;
            ASSERT_TRUE(history.Add(x, y));
            added.Add(x, y);
            ExpectHolds(history, added);
            // Stops at the first bad point. Without this the same fault would be reported again
            // for each of the points still to come.
            if (HasFatalFailure() || HasFailure())
                return;
        }
        // The width expected at the end doubles with each level: at least 2 for one level, 8 for
        // three and 32 for five.
        EXPECT_GE(history.GetWidth(), 2 << (c.levels - 1)) << "the last level has merged";
    }
}

TEST(GraphHistoryTest, RefusesWhatCannotBeDrawnAndKeepsItsPoints)
{
    GraphHistory history(4, 2);
    ASSERT_TRUE(history.Add(5, 1));
    // The last accepted x is 5, so 4.5 goes back, while the other pairs have a NaN or an infinity
    // in x or y. Only the first pair spells out its type, from which the list's element type is
    // deduced.
    for (auto [x, y] : {std::pair<float, float>{4.5f, 1}, {NAN, 1}, {6, NAN}, {INFINITY, 1}, {6, -INFINITY}})
        EXPECT_FALSE(history.Add(x, y)) << x << ", " << y;
    // The refused points must leave no trace, and the next line shows that they did not move the
    // last x either: 5 is still accepted.
    ASSERT_EQ(history.GetPoints().size(), 1u);
    EXPECT_TRUE(history.Add(5, 2)) << "x may stay";
}

// A window with one graph, drawn with plain colours.
class GraphTest : public GuiTest {
protected:
    // Whether some pixel within `radius` pixels of a GUI position has about
    // this colour.
    static bool ColourNear(Vector at, Vector colour, int radius)
    {
        // Pixel counts rows from the top and glReadPixels from the bottom, hence the flip. For
        // pixel row 100 and radius 2 the square starts at row 600 - 1 - 100 - 2 = 497 and is 5
        // pixels wide and high. It has to lie inside the window, as values read from outside are
        // undefined.
        Vector pixel = Pixel(at.x, at.y);
        int x0 = static_cast<int>(pixel.x) - radius;
        int y0 = height - 1 - static_cast<int>(pixel.y) - radius;
        int side = 2 * radius + 1;
        std::vector<float> rgb(static_cast<size_t>(side * side * 3));
        glReadPixels(x0, y0, side, side, GL_RGB, GL_FLOAT, rgb.data());
        // Three floats make one pixel. All three channels must be within 0.25, which lets a pixel
        // through that is slightly blended with its surroundings.
        for (size_t i = 0; i < rgb.size(); i += 3) {
            if (std::fabs(rgb[i] - colour.x) < 0.25f && std::fabs(rgb[i + 1] - colour.y) < 0.25f &&
                std::fabs(rgb[i + 2] - colour.z) < 0.25f)
                return true;
        }
        return false;
    }

    // Pixels of about this colour in the GUI rectangle (x0, y0, x1, y1).
    static int CountColour(Vector box, Vector colour)
    {
        std::vector<float> rgb = ColoursIn(box);
        int count = 0;
        // The tolerance of 0.3 still keeps the test colours apart: red needs a red channel above
        // 0.7 and green one below 0.3, so no pixel counts as both.
        for (size_t i = 0; i < rgb.size(); i += 3) {
            if (std::fabs(rgb[i] - colour.x) < 0.3f && std::fabs(rgb[i + 1] - colour.y) < 0.3f &&
                std::fabs(rgb[i + 2] - colour.z) < 0.3f)
                ++count;
        }
        return count;
    }

    // Where a value of the layout's axes is drawn.
    static Vector At(const GraphLayout& layout, double x, double y)
    {
        // x and y of plot are its low corner, z and w its high corner. On an axis from 0 to 10 and
        // a plot from -1 to 1, the value 2.5 lies at -1 + 0.25 * 2 = -0.5. The axis must not be
        // empty, or this divides by zero.
        const Vector& p = layout.plot;
        return Vector(p.x + static_cast<float>((x - layout.x.low) / (layout.x.high - layout.x.low)) * (p.z - p.x),
                      p.y + static_cast<float>((y - layout.y.low) / (layout.y.high - layout.y.low)) * (p.w - p.y));
    }

    // The box of a text of the layout.
    static Vector TextBox(const GraphLayout& layout, const std::string& text, float fx, float fy)
    {
        for (const GraphText& t : layout.texts) {
            if (t.text == text) {
                // Length measures at the font's current size, so the size is set first. It must be
                // the size the text was drawn with, and the shared font is left at it.
                GLWidget::GetFont().SetSize(fx, fy);
                // The box reaches a quarter of the font height below the text's position and a
                // full height above it, so for a height of 0.06 from 0.015 below to 0.06 above.
                return Vector(t.at.x, t.at.y - fy / 4, t.at.x + GLWidget::GetFont().Length("%s", text.c_str()),
                              t.at.y + fy);
            }
        }
        // A function that returns a value cannot use a fatal assertion, so the failure is recorded
        // and the caller goes on with a default box.
        ADD_FAILURE() << "no text " << text;
        return Vector();
    }

    Theme* PlainTheme()
    {
        // Fill and border are dark greys, too far from pure red, green and white for ColourNear or
        // CountColour to take them for a line or a text.
        ThemeValues values;
        values.fillColour = Vector(0.05f, 0.05f, 0.05f);
        values.borderColour = Vector(0.3f, 0.3f, 0.3f);
        values.textColour = Vector(1, 1, 1);
        values.fontSize = Vector(0.05f, 0.06f);
        values.lineWidth = 2;
        values.fade = false;
        return MakeTheme(values);
    }
};

// Two hundred years of a point a day: the bounds hold all the way, the whole
// reign stays covered, and the recent spans keep their detail.
TEST_F(GraphTest, LongReignKeepsItsBoundsAndItsRecentDetail)
{
    Graph* graph = new Graph("g", nullptr, Vector(-1, -1), PlainTheme(), Vector(2, 2));
    int funds = graph->AddSeries("Funds", Vector(1, 1, 0));
    const GraphHistory& history = graph->GetSeries(funds).history;
    Added added;
    // A year is 52 weeks of 7 days here, which gives 72800 points with x from 0 to 72799. A float
    // holds each of these whole numbers exactly, so xFirst and xLast can be compared for equality.
    const int days = 200 * 52 * 7;
    for (int day = 0; day < days; ++day) {
        float x = static_cast<float>(day);
        float y = 20000 + 15000 * std::sin(day / 300.0f) + 0.5f * static_cast<float>(day);
        ASSERT_TRUE(graph->AddPoint(funds, x, y));
        added.Add(x, y);
        ASSERT_LE(history.GetPoints().size(), static_cast<size_t>(history.GetCapacity())) << "day " << day;
        // The size is checked every day, but the comparison with everything added walks the whole
        // record, so it runs on 15 of the days and once more after the loop.
        if (day % 4999 == 0)
            ExpectHolds(history, added);
    }
    ExpectHolds(history, added);
    EXPECT_EQ(history.GetCapacity(), Graph::defaultPerLevel * Graph::defaultLevels);
    EXPECT_EQ(history.GetPoints().front().xFirst, 0);
    EXPECT_EQ(history.GetPoints().back().xLast, days - 1);

    const float last = static_cast<float>(days - 1);
    // The bounds are on the vertices of the drawn line. Seventy days back from 72799 is 72729,
    // which makes 71 days with both ends. The year has 365 such days: 127 single ones leave 238,
    // or 119 pairs, and the bounds of 245 and 247 allow for where the pairs happen to begin.
    struct Span {
        float days;
        size_t fewestVertices;
        size_t mostVertices;
    } spans[] = {
        // Ten weeks: every day as added, and the day the span starts on.
        {70, 71, 71},
        // A year: the newest 127 or 128 days as added, the rest two days a
        // point.
        {364, 127 + 118, 128 + 119},
        // The whole reign, from its first day.
        {0, 64 + 3 * 128 - 3, history.GetPoints().size() + 2},
    };
    for (const Span& s : spans) {
        SCOPED_TRACE("span " + std::to_string(s.days));
        graph->SetSpan(s.days);
        GraphLayout layout = graph->GetLayout();
        // A span of 0 shows everything, so the axis starts at the first day instead of at last -
        // 0.
        EXPECT_FLOAT_EQ(static_cast<float>(layout.x.low), s.days > 0 ? last - s.days : 0);
        EXPECT_FLOAT_EQ(static_cast<float>(layout.x.high), last);
        ASSERT_EQ(layout.lines.size(), 1u);
        EXPECT_GE(layout.lines[0].size(), s.fewestVertices);
        EXPECT_LE(layout.lines[0].size(), s.mostVertices);
        EXPECT_NEAR(layout.lines[0].front().x, layout.plot.x, 1e-4) << "the line starts at the span's start";
        EXPECT_NEAR(layout.lines[0].back().x, layout.plot.z, 1e-4) << "and ends at the newest point";
    }
}

// Cleared and given the same points again, a graph holds what it held and
// draws the same: its series, their names and its span stay.
TEST_F(GraphTest, ClearedPointsAddedAgainGiveTheSameHistory)
{
    // Four points per level and three levels are few enough for the 40 days to be merged, so the
    // comparison covers merged points as well as raw ones.
    Graph* graph = new Graph("g", nullptr, Vector(-1, -1), PlainTheme(), Vector(2, 2), 4, 3);
    int funds = graph->AddSeries("Funds", Vector(1, 1, 0));
    int crime = graph->AddSeries("Crime", Vector(1, 0, 0));
    graph->SetSpan(10);
    // An ASSERT in here leaves only the lambda; the comparisons after it still run.
    auto addAll = [&] {
        for (int day = 0; day < 40; ++day) {
            ASSERT_TRUE(graph->AddPoint(funds, static_cast<float>(day), 100.0f + static_cast<float>(day * day)));
            ASSERT_TRUE(graph->AddPoint(crime, static_cast<float>(day), 0.5f - 0.01f * static_cast<float>(day)));
        }
    };
    addAll();
    // A copy, because ClearPoints empties the vector that GetPoints refers to.
    const std::vector<GraphPoint> fundsBefore = graph->GetSeries(funds).history.GetPoints();
    const int widthBefore = graph->GetSeries(funds).history.GetWidth();
    Look before;
    graph->AppendLook(before);

    graph->ClearPoints();
    ASSERT_EQ(graph->GetSeriesCount(), 2);
    EXPECT_TRUE(graph->GetSeries(funds).history.GetPoints().empty());
    EXPECT_TRUE(graph->GetSeries(crime).history.GetPoints().empty());
    // Day 39 was the last x, so 0 is accepted only if clearing has also forgotten how far x had
    // come.
    EXPECT_TRUE(graph->AddPoint(funds, 0, 1)) << "x may start again from the beginning";
    // Removes the trial point again. Left in, it would put x = 0 into the history twice and shift
    // the runs that are merged.
    graph->ClearPoints();

    addAll();
    const std::vector<GraphPoint>& fundsAfter = graph->GetSeries(funds).history.GetPoints();
    ASSERT_EQ(fundsAfter.size(), fundsBefore.size());
    for (size_t i = 0; i < fundsBefore.size(); ++i) {
        EXPECT_EQ(fundsAfter[i].xFirst, fundsBefore[i].xFirst) << i;
        EXPECT_EQ(fundsAfter[i].xLast, fundsBefore[i].xLast) << i;
        // Exact equality is right here: the same floats added in the same order go through the
        // same rounding.
        EXPECT_EQ(fundsAfter[i].y, fundsBefore[i].y) << i;
        EXPECT_EQ(fundsAfter[i].count, fundsBefore[i].count) << i;
    }
    EXPECT_EQ(graph->GetSeries(funds).history.GetWidth(), widthBefore);
    EXPECT_EQ(graph->GetSeries(crime).name, "Crime");
    EXPECT_EQ(graph->GetSpan(), 10);
    Look after;
    graph->AppendLook(after);
    EXPECT_EQ(after.GetBytes(), before.GetBytes());
}

TEST(GraphMarksTest, NiceScalesForEveryKindOfRange)
{
    using Texts = std::vector<std::string>;
    // With extend the axis grows outwards to whole steps: 3 to 97 in 5 intervals is 18.8 each, the
    // step becomes 20 and the axis 0 to 100. Without it the axis keeps the given ends and only the
    // marks inside are listed: 90.3 to 100.3 gets 92 to 100 in steps of 2. A flat range is widened
    // by a tenth of its value on both sides, or by 1 at zero. No step is finer than 0.01, so a
    // very short range may have one mark or none.
    struct Case {
        const char* what;
        double low;
        double high;
        int intervals;
        bool extend;
        double axisLow;
        double axisHigh;
        Texts texts;
    } cases[] = {
        {"tens", 3, 97, 5, true, 0, 100, {"0", "20", "40", "60", "80", "100"}},
        {"negative", -480, -120, 4, true, -500, -100, {"-500", "-400", "-300", "-200", "-100"}},
        {"across zero", -0.3, 0.7, 5, true, -0.4, 0.8, {"-0.4", "-0.2", "0", "0.2", "0.4", "0.6", "0.8"}},
        {"a morale", 0.61, 0.69, 4, true, 0.6, 0.7, {"0.6", "0.62", "0.64", "0.66", "0.68", "0.7"}},
        {"tiny", 0.5, 0.5001, 5, true, 0.5, 0.51, {"0.5", "0.51"}},
        {"tiny at zero", 0, 0.001, 5, true, 0, 0.01, {"0", "0.01"}},
        {"thousands", 11830, 12370, 3, true, 11800, 12400, {"11.8k", "12k", "12.2k", "12.4k"}},
        {"millions", 0, 2.4e6, 5, true, 0, 2.5e6, {"0", "500k", "1M", "1.5M", "2M", "2.5M"}},
        {"a million and a little", 1e6, 1.0001e6, 5, true, 1e6, 1.0001e6,
         {"1000000", "1000020", "1000040", "1000060", "1000080", "1000100"}},
        {"billions", 0, 3e9, 3, true, 0, 3e9, {"0", "1G", "2G", "3G"}},
        {"the largest float", 0, 3.4e38, 4, true, 0, 4e38,
         {"0", "100000000000000Y", "200000000000000Y", "300000000000000Y", "400000000000000Y"}},
        {"flat", 100, 100, 4, true, 90, 110, {"90", "95", "100", "105", "110"}},
        {"flat at zero", 0, 0, 4, true, -1, 1, {"-1", "-0.5", "0", "0.5", "1"}},
        {"flat below zero", -2.5, -2.5, 5, true, -2.8, -2.2, {"-2.8", "-2.7", "-2.6", "-2.5", "-2.4", "-2.3", "-2.2"}},
        {"last ten weeks", 90.3, 100.3, 5, false, 90.3, 100.3, {"92", "94", "96", "98", "100"}},
        {"a long reign", 0, 10399.857, 4, false, 0, 10399.857, {"0", "5k", "10k"}},
        {"a long reign on a narrow graph", 0, 2600, 1, false, 0, 2600, {"0", "2k"}},
        {"too short for two marks", 0.001, 0.005, 4, false, 0.001, 0.005, {}},
        {"one step of the finest", 0.001, 0.015, 4, false, 0.001, 0.015, {"0.01"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GraphScale scale = Graph::NiceScale(c.low, c.high, c.intervals, c.extend);
        EXPECT_NEAR(scale.low, c.axisLow, 1e-9 * std::max(1.0, std::fabs(c.axisLow)));
        EXPECT_NEAR(scale.high, c.axisHigh, 1e-9 * std::max(1.0, std::fabs(c.axisHigh)));
        Texts texts;
        for (const GraphMark& mark : scale.marks) {
            texts.push_back(mark.text);
            // The slack grows with the size of the end, since a mark computed from the step can
            // miss it by a rounding error.
            EXPECT_GE(mark.value, scale.low - 1e-9 * std::fabs(scale.low));
            EXPECT_LE(mark.value, scale.high + 1e-9 * std::fabs(scale.high));
        }
        EXPECT_EQ(texts, c.texts);
        // Starts at the second mark, so scales with one mark or none have no distance to check.
        for (size_t i = 1; i < scale.marks.size(); ++i)
            EXPECT_NEAR(scale.marks[i].value - scale.marks[i - 1].value, scale.step, 1e-9 * scale.step);
    }
}

TEST(GraphMarksTest, MarkTextsAreShortAndNeverNegativeZero)
{
    // The step decides how a value is written. 1000 stays 1000 in steps of 1, while 12000 in steps
    // of 2000 becomes 12k, and 1050000 in steps of 50000 is 1050k because whole millions would
    // hide the step. A value that rounds to zero, such as -0.001 in steps of 0.01, loses its sign.
    struct Case {
        double value;
        double step;
        const char* text;
    } cases[] = {
        {0, 1, "0"},          {-0.0, 0.5, "0"},       {-0.001, 0.01, "0"},    {0.3, 0.1, "0.3"},
        {0.05, 0.05, "0.05"}, {1.25, 0.05, "1.25"},   {2, 0.5, "2"},          {-2.5, 0.5, "-2.5"},
        {999, 1, "999"},      {1000, 1, "1000"},      {12000, 2000, "12k"},   {-1.5e6, 5e5, "-1.5M"},
        {1e12, 1e12, "1T"},   {1050000, 50000, "1050k"}, {1e20, 1, "100000000000000000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Graph::MarkText(c.value, c.step), c.text) << c.value << " in steps of " << c.step;
}

TEST_F(GraphTest, DrawsEachSeriesWhereItsValuesSayWithItsLegend)
{
    const Vector red(1, 0, 0);
    const Vector green(0, 1, 0);
    Graph* graph = new Graph("g", nullptr, Vector(-1.2f, -0.9f), PlainTheme(), Vector(2.2f, 1.8f));
    graph->SetText("Country");
    int rising = graph->AddSeries("Rising", red);
    int level = graph->AddSeries("Level", green);
    // Rising has points only at its two ends, so red found at the positions between them shows
    // that a line joins the points.
    for (float x : {0.0f, 10.0f})
        graph->AddPoint(rising, x, 10 * x);
    for (float x : {0.0f, 5.0f, 10.0f})
        graph->AddPoint(level, x, 40);
    GLWidget::AddWidget(graph);
    Draw();

    GraphLayout layout = graph->GetLayout();
    EXPECT_EQ(layout.y.low, 0);
    EXPECT_EQ(layout.y.high, 100);
    // The lines cross at x = 4, where both are at 40 and one would cover the other, so the samples
    // keep away from it. The places that must be empty are 15 units above each line.
    for (double x : {1.5, 3.5, 6.5, 8.5}) {
        SCOPED_TRACE("x " + std::to_string(x));
        EXPECT_TRUE(ColourNear(At(layout, x, 10 * x), red, 2));
        EXPECT_TRUE(ColourNear(At(layout, x, 40), green, 2));
        EXPECT_FALSE(ColourNear(At(layout, x, 10 * x + 15), red, 2)) << "the line is only where its values are";
        EXPECT_FALSE(ColourNear(At(layout, x, 55), green, 2));
    }

    // Each name in its colour, the caption in the text colour.
    Vector risingName = TextBox(layout, "Rising", 0.05f, 0.06f);
    Vector levelName = TextBox(layout, "Level", 0.05f, 0.06f);
    Vector caption = TextBox(layout, "Country", 0.05f, 0.06f);
    EXPECT_GT(CountColour(risingName, red), 30);
    // No green at all in the red name, and no red in the green one below, shows that the names
    // have not swapped colours.
    EXPECT_EQ(CountColour(risingName, green), 0);
    EXPECT_GT(CountColour(levelName, green), 30);
    EXPECT_EQ(CountColour(levelName, red), 0);
    EXPECT_GT(CountColour(caption, Vector(1, 1, 1)), 30);
    EXPECT_GT(risingName.y, layout.plot.w) << "the legend is above the plot";
    // The marks are printed beside the plot.
    Vector topMark = TextBox(layout, "100", 0.05f, 0.06f);
    EXPECT_LT(topMark.z, layout.plot.x);
    EXPECT_GT(CountColour(topMark, Vector(1, 1, 1)), 10);
    GLWidget::RemoveWidget(graph);
}

TEST_F(GraphTest, LookChangesWithWhatItDrawsAndNotWithDrawing)
{
    // One point of one level: every new point merges into it.
    Graph* graph = new Graph("g", nullptr, Vector(-1, -1), PlainTheme(), Vector(1.5f, 1), 1, 1);
    int s = graph->AddSeries("Morale", Vector(0, 0, 1));
    graph->AddPoint(s, 0, 0.5f);
    GLWidget::AddWidget(graph);
    // As a widget made later with another theme leaves it.
    GLWidget::GetFont().SetSize(0.03f, 0.035f);
    float fontX = GLWidget::GetFont().GetSizeX();
    // The steps run in this order on the same graph and build on each other: the refused point
    // goes back from the x = 1 of the step before, and the repeated span is only a repeat because
    // 10 was set just above it.
    struct {
        const char* what;
        std::function<void()> change;
        bool changes;
    } cases[] = {
        {"a point merged into the only one", [&] { graph->AddPoint(s, 1, 0.7f); }, true},
        {"a refused point", [&] { graph->AddPoint(s, 0.5f, 0.7f); }, false},
        {"the span", [&] { graph->SetSpan(10); }, true},
        {"the same span again", [&] { graph->SetSpan(10); }, false},
        {"a series", [&] { graph->AddSeries("Crime", Vector(1, 0, 0)); }, true},
        {"the caption", [&] { graph->SetText("Mood"); }, true},
        {"drawing", [] { Draw(); }, false},
    };
    for (const auto& c : cases) {
        Draw();
        std::string before = GLWidget::GetLook();
        // A refused point writes a message to stderr; capturing it keeps the test's output
        // readable.
        testing::internal::CaptureStderr();
        c.change();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(GLWidget::GetLook() != before, c.changes) << c.what;
        // The number of points stays at one throughout, so the look has to follow the values of a
        // point and not just how many there are.
        EXPECT_EQ(graph->GetSeries(s).history.GetPoints().size(), 1u);
    }
    EXPECT_EQ(GLWidget::GetFont().GetSizeX(), fontX) << "drawing leaves the shared font's size";
    GLWidget::RemoveWidget(graph);
}

TEST_F(GraphTest, RefusedPointsAreReported)
{
    Graph* graph = new Graph("history", nullptr, Vector(0, 0), nullptr, Vector(1, 1));
    int s = graph->AddSeries("Funds", Vector(1, 1, 1));
    ASSERT_TRUE(graph->AddPoint(s, 2, 1));
    // Capturing starts after the accepted point, so the text compared below is that of the one
    // refusal and nothing else.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(graph->AddPoint(s, 1, 1));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Graph 'history' refuses the point (1, 1) of 'Funds': values must be numbers and x must not go "
              "back\n");
    EXPECT_EQ(graph->GetType(), "Graph");
}

TEST_F(GraphTest, TheGamesGraphThemeReads)
{
    Theme graphTheme;
    testing::internal::CaptureStderr();
    // An EXPECT and not an ASSERT, so that the capture is ended and the messages are looked at
    // even if reading fails.
    EXPECT_TRUE(graphTheme.Read(SourcePath("data/graph.theme")));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, testing::Not(testing::HasSubstr("loading ")));
    EXPECT_EQ(graphTheme.GetTextureName(), "NULL");
    EXPECT_FALSE(graphTheme.GetFade());
    EXPECT_GT(graphTheme.GetLineWidth(), 0);
}

} // namespace
