#ifndef QUARN_GLWIDGET_GRAPH_H
#define QUARN_GLWIDGET_GRAPH_H

#include <string>
#include <vector>

#include "engine/glwidget/glwidget.h"

// One stored point of a history: the mean y of `count` consecutive points
// as added, the first of them at xFirst and the last at xLast. A point kept
// as added has count 1 and xFirst == xLast.
struct GraphPoint {
    float xFirst;
    float xLast;
    float y;
    int count;
};

// The history of one series in bounded memory, however long it runs. It
// keeps `levels` levels of at most `perLevel` points each, so never more
// than perLevel x levels points:
// - level 0 holds the newest points exactly as added, at least perLevel - 1
//   of them once that many were added (a full level passes its two oldest
//   points on together), unless it is the only level and so the last;
// - level i below the last holds the means of 2^i points each, the points
//   that left level i - 1;
// - the last level holds everything older in equal means of `width` points
//   (only its newest one may hold fewer while it fills), and when it
//   overflows its neighbours merge pairwise and the width doubles.
// So the recent past keeps full resolution, the older past thins out in
// steps, and the whole history from the first x added is always covered.
// Every stored y is the exact mean of the points it holds (to float
// precision).
class GraphHistory {
public:
    // perLevel at least 1, levels between 1 and maxLevels.
    static const int maxLevels = 24;

    GraphHistory(int perLevel, int levels);

    // False, and nothing kept, for a value that is not finite or an x below
    // the last one added.
    bool Add(float x, float y);

    // Oldest first; consecutive points hold consecutive runs of the points
    // added.
    const std::vector<GraphPoint>& GetPoints() const { return points; }
    int GetPerLevel() const { return perLevel; }
    int GetLevels() const { return levels; }
    int GetCapacity() const { return perLevel * levels; }
    // How many points each full point of the last level holds.
    int GetWidth() const { return width; }

private:
    // Index in points of the oldest point of a level.
    size_t LevelStart(int level) const;
    // Takes in the point that just arrived at the last level.
    void SettleLastLevel();

    int perLevel;
    int levels;
    int width;
    // Oldest first: the last level, ..., level 1, level 0.
    std::vector<GraphPoint> points;
    // Number of points of each level, level 0 first.
    std::vector<int> levelSizes;
};

// A mark of an axis: where it stands and what it says.
struct GraphMark {
    double value;
    std::string text;
};

// An axis running from low to high with marks every step.
struct GraphScale {
    double low = 0;
    double high = 0;
    double step = 0;
    std::vector<GraphMark> marks;
};

// A text to print with its first baseline at `at`, in `colour`. The text is
// shown as it is: a percent sign is a percent sign.
struct GraphText {
    Vector at;
    Vector colour;
    std::string text;
};

// Everything a graph draws, in its parent's content coordinates.
struct GraphLayout {
    // The plotting rectangle (x0, y0, x1, y1); empty (x1 <= x0 or y1 <= y0)
    // when the widget is too small to plot in.
    Vector plot;
    GraphScale x;
    GraphScale y;
    // The caption, the legend (each series' name in its colour) and the
    // marks' texts.
    std::vector<GraphText> texts;
    // Each series' line strip in view, in series order; empty for a series
    // with no point in view.
    std::vector<std::vector<Vector>> lines;
};

// A series of a graph: its legend name, its line's colour and its history.
struct GraphSeries {
    std::string name;
    Vector colour;
    GraphHistory history;
};

// History graph: several series over one x axis (time, such as game weeks),
// a y axis fitted to what is in view, grid lines at "nice" marks (1, 2 or 5
// x 10^k, never finer than 0.01), and a legend. The caption, if any, is the
// widget's text (SetText) and is shown as it is, without format escapes.
//
// Series of very different sizes belong in different graphs: every series
// of one graph shares its y axis.
//
// Memory is bounded: each series keeps at most perLevel x levels points
// (GraphHistory). With the defaults and one point a game day, after any
// number of years the last 127 days (18 weeks) are kept as added, the 36
// weeks before them two days a point, and the whole reign is covered by 64
// to 128 equal points older than the last three levels.
//
// Description files: "CADD Graph <tag> <parent> <x> <y> <width> <height>"
// (or TADD onto a tab); the theme gives the box's fill (with its alpha) and
// border, the text colour of the caption and marks, their font size and the
// lines' width. A theme without fade keeps the box at full brightness.
class Graph : public GLWidget {
public:
    static const int defaultPerLevel = 128;
    static const int defaultLevels = 4;

    Graph(const std::string& tag, GLWidget* parent, Vector pos, Theme* theme, Vector size,
          int perLevel = defaultPerLevel, int levels = defaultLevels);

    // Adds an empty series and returns its index (0 for the first).
    int AddSeries(const std::string& name, Vector colour);
    // Adds a point to a series (an index from AddSeries). x must not go
    // back within a series; a refused point is reported and gives false.
    bool AddPoint(int series, float x, float y);
    // Empties every series' history and keeps the series, so that a history
    // can be added again from its first point.
    void ClearPoints();
    // What is in view: span 0 (the default) shows the whole history; a
    // positive span the last `span` units of x up to the newest point, or
    // the whole history while it is shorter.
    bool SetSpan(float value);
    float GetSpan() const { return span; }

    int GetSeriesCount() const { return static_cast<int>(series.size()); }
    const GraphSeries& GetSeries(int index) const;

    // Where everything goes at the theme's font size.
    GraphLayout GetLayout();

    // An axis over low..high with about `intervals` steps between marks.
    // extend: the axis grows to the marks just outside the range; otherwise
    // it is the range itself, with the marks inside it, and the step is made
    // finer until at least two fit (down to 0.01). A range of one value v is
    // widened to v +- |v| / 10 (+- 1 for 0) first.
    static GraphScale NiceScale(double low, double high, int intervals, bool extend);
    // The text of a mark of an axis whose marks are `step` apart: whole
    // numbers or at most two decimals, thousands and more shortened where
    // the step allows ("12k", "1.5M"), never e-notation and never "-0".
    static std::string MarkText(double value, double step);

    bool MouseClick(bool left, bool middle, bool right) override;
    bool Render() override;
    void AppendLook(Look& look) const override;
    std::string GetType() override;
    bool SetFocussed(GLWidget* w) override;

private:
    int perLevel;
    int levels;
    float span = 0;
    std::vector<GraphSeries> series;
};

#endif
