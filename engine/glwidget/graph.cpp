/*
 * Draws line graphs of series whose x never goes back, storing a limited number of points however
 * many are added. AddPoint feeds a series' GraphHistory, which averages older points together
 * while the newest stay exact. Render asks GetLayout for a new layout each time: it picks the part
 * in view, chooses axis scales and marks, and turns lines and texts into positions in the parent's
 * coordinates, which Render then draws. Text must be measured and printed at the same font size,
 * so both steps set the theme's size on the shared font for as long as they need it.
 */
#include "engine/glwidget/graph.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <type_traits>

#include "engine/core/strings.h"
#include "engine/core/trace.h"
#include "engine/glwidget/plate.h"
#include "engine/glwidget/theme.h"
#include "engine/graphics/font.h"

namespace {

// Marks finer than this would need more than two decimals.
const double minStep = 0.01;
// Slack for steps and marks computed in binary: 0.1 * 3 is not quite 0.3.
const double slack = 1e-9;
// Vertical spacing of the y marks and horizontal spacing of the x marks, in
// font heights and widths.
const float yMarkSpacing = 2.5f;
const float xMarkSpacing = 6.0f;
// Caps the intervals asked of an axis however large the graph is. NiceScale may still end up with
// more when it shrinks a step to fit two marks.
const int maxIntervals = 10;
const float gridAlpha = 0.3f;

// The mean is weighted by how many values each side holds: y 3 of two values and y 6 of one give
// (6 + 6) / 3 = 4. The arguments must be in x order, as the result spans from the first x of one
// to the last x of the other.
GraphPoint Merge(const GraphPoint& older, const GraphPoint& newer)
{
    double count = static_cast<double>(older.count) + newer.count;
    double y = (static_cast<double>(older.y) * older.count + static_cast<double>(newer.y) * newer.count) / count;
    return {older.xFirst, newer.xLast, static_cast<float>(y), older.count + newer.count};
}

// Marks and the legend are measured and printed at the graph's own font
// size; the font is shared, so the size it had comes back afterwards.
class FontSizeScope {
public:
    explicit FontSizeScope(Vector size)
        : font(GLWidget::GetFont()), previousX(font.GetSizeX()), previousY(font.GetSizeY())
    {
        font.SetSize(size.x, size.y);
    }
    ~FontSizeScope() { font.SetSize(previousX, previousY); }
    // A copy would set the font size back a second time, at a moment of its own.
    FontSizeScope(const FontSizeScope&) = delete;
    FontSizeScope& operator=(const FontSizeScope&) = delete;

private:
    FontRender& font;
    float previousX;
    float previousY;
};

// Measures at the font's current size, so callers hold a FontSizeScope. The text goes in as an
// argument, which keeps a percent sign in a series name literal.
float TextWidth(const std::string& text)
{
    return GLWidget::GetFont().Length("%s", text.c_str());
}

// 1, 2 or 5 x 10^k: the smallest at least raw.
double NiceStep(double raw)
{
    // raw must be above zero for the logarithm. For 0.3 the base is 0.1 and the ratio 3, so 5 x
    // 0.1 = 0.5 is chosen; a ratio above 5, as for 7, falls through to the next power of ten.
    double base = std::pow(10.0, std::floor(std::log10(raw)));
    for (double multiple : {1.0, 2.0, 5.0}) {
        if (raw / base <= multiple * (1 + slack))
            return multiple * base;
    }
    return 10 * base;
}

// The next nice step below a nice step.
double SmallerNiceStep(double step)
{
    // The slack keeps a power of ten whose logarithm comes out a hair low from landing in the
    // decade below. The limits 4 and 1.5 lie between the multiples 1, 2 and 5, so rounding cannot
    // confuse them: 5 goes to 2, 2 to 1 and 1 to 0.5.
    double base = std::pow(10.0, std::floor(std::log10(step) + slack));
    double multiple = step / base;
    if (multiple > 4)
        return 2 * base;
    if (multiple > 1.5)
        return base;
    return base / 2;
}

// A series' stored points as a line: each at the middle of what it holds,
// and reaching out to the first and the last x it holds.
std::vector<Vector> SeriesLine(const std::vector<GraphPoint>& points)
{
    std::vector<Vector> line;
    if (points.empty())
        return line;
    line.reserve(points.size() + 2);
    // Without these end points a merged point would pull the line's ends inward. Points holding x
    // 0 to 4 at y 3 and a single x 5 at y 6 give (0, 3), (2, 3), (5, 6).
    if (points.front().count > 1)
        line.emplace_back(points.front().xFirst, points.front().y);
    for (const GraphPoint& point : points)
        line.emplace_back((point.xFirst + point.xLast) / 2, point.y);
    if (points.back().count > 1)
        line.emplace_back(points.back().xLast, points.back().y);
    return line;
}

// The part of a line from low on, starting exactly at low where it crosses it.
std::vector<Vector> LineFrom(const std::vector<Vector>& line, float low)
{
    // Relies on x not decreasing along the line. A line that ends before low gives an empty
    // result.
    auto first = std::find_if(line.begin(), line.end(), [low](const Vector& v) { return v.x >= low; });
    std::vector<Vector> clipped;
    if (first == line.end())
        return clipped;
    if (first != line.begin() && first->x > low) {
        const Vector& before = *(first - 1);
        // before.x is below low and first->x above it, so the divisor is positive. From (2, 10) to
        // (6, 30) with low 3 the share is 0.25 and the line starts at (3, 15).
        float share = (low - before.x) / (first->x - before.x);
        clipped.emplace_back(low, before.y + share * (first->y - before.y));
    }
    clipped.insert(clipped.end(), first, line.end());
    return clipped;
}

int Intervals(float length, float spacing)
{
    // Written as a negation so that a length that is not a number also ends here, before the
    // conversion to int.
    if (!(length > 0))
        return 1;
    return std::clamp(static_cast<int>(length / spacing), 1, maxIntervals);
}

float Place(double value, const GraphScale& scale, float from, float to)
{
    // Maps linearly, so 5 on a scale of 0 to 10 lands at 150 between 100 and 200. The scale's ends
    // must differ, and values outside them land outside from and to.
    return from + static_cast<float>((value - scale.low) / (scale.high - scale.low)) * (to - from);
}

void Rectangle(GLenum mode, Vector box)
{
    glBegin(mode);
    glVertex3f(box.x, box.y, 0);
    glVertex3f(box.z, box.y, 0);
    glVertex3f(box.z, box.w, 0);
    glVertex3f(box.x, box.w, 0);
    glEnd();
}

} // namespace

// width is how many values a last-level point is filled up to. Each level's points hold twice as
// many as the level before, so 3 levels start with a width of 4.
GraphHistory::GraphHistory(int perLevel, int levels) : perLevel(perLevel), levels(levels), width(1 << (levels - 1))
{
    TraceScope scope("GraphHistory", "GraphHistory");
    ASSERT(perLevel >= 1);
    ASSERT(levels >= 1 && levels <= maxLevels);
    levelSizes.assign(static_cast<size_t>(levels), 0);
    // One place beyond the capacity, because Add appends the new point before it merges older
    // ones.
    points.reserve(static_cast<size_t>(GetCapacity()) + 1);
}

bool GraphHistory::Add(float x, float y)
{
    TraceScope scope("GraphHistory", "Add");
    // An x equal to the last one is accepted; only a step back is refused. Merging and LineFrom
    // both depend on this order. A refused point leaves the history unchanged.
    if (!std::isfinite(x) || !std::isfinite(y) || (!points.empty() && x < points.back().xLast))
        return false;
    points.push_back({x, x, y, 1});
    ++levelSizes[0];
    // A level that overflows passes the mean of its two oldest points on.
    int level = 0;
    while (level < levels - 1 && levelSizes[level] > perLevel) {
        size_t start = LevelStart(level);
        // All levels share one vector, oldest points first, so the last level lies at the front
        // and level 0 at the end. The merged point sits right at the border to the next level and
        // changes level through the counts alone. With 2 per level, a third point merges the first
        // two and leaves one point in level 0 and one more in level 1.
        points[start] = Merge(points[start], points[start + 1]);
        points.erase(points.begin() + static_cast<long>(start) + 1);
        levelSizes[level] -= 2;
        ++levelSizes[level + 1];
        ++level;
    }
    // Reached only if a point arrived in the last level, either passed on by the loop or, with a
    // single level, the new point itself.
    if (level == levels - 1)
        SettleLastLevel();
    return true;
}

size_t GraphHistory::LevelStart(int level) const
{
    // Newer levels lie behind older ones, so the start is found by counting back from the end over
    // this level and those newer than it.
    size_t newer = 0;
    for (int i = 0; i <= level; ++i)
        newer += static_cast<size_t>(levelSizes[i]);
    return points.size() - newer;
}

void GraphHistory::SettleLastLevel()
{
    int& size = levelSizes[levels - 1];
    size_t newest = static_cast<size_t>(size) - 1;
    // Tops up the point before the newest until it holds width values. Only after a doubling, or
    // from an odd one left over, can it hold fewer.
    if (size >= 2 && points[newest - 1].count < width) {
        points[newest - 1] = Merge(points[newest - 1], points[newest]);
        points.erase(points.begin() + static_cast<long>(newest));
        --size;
        return;
    }
    if (size <= perLevel)
        return;
    size_t kept = 0;
    // The level is full, so neighbours merge in pairs and an odd last point moves down as it is: 5
    // points become 3. Writing in place works because kept never passes i.
    for (size_t i = 0; i < static_cast<size_t>(size); i += 2)
        points[kept++] = i + 1 < static_cast<size_t>(size) ? Merge(points[i], points[i + 1]) : points[i];
    points.erase(points.begin() + static_cast<long>(kept), points.begin() + size);
    size = static_cast<int>(kept);
    // Doubled along with the pairs, so that points arriving later are gathered to the same
    // coarseness as those just merged.
    width *= 2;
}

Graph::Graph(const std::string& tag, GLWidget* parent, Vector pos, Theme* theme, Vector size, int perLevel,
             int levels)
    : GLWidget(tag, parent, pos, theme), perLevel(perLevel), levels(levels)
{
    TraceScope scope("Graph", "Graph");
    ASSERT(perLevel >= 1);
    ASSERT(levels >= 1 && levels <= GraphHistory::maxLevels);
    SetSize(size);
}

int Graph::AddSeries(const std::string& name, Vector colour)
{
    TraceScope scope("Graph", "AddSeries");
    series.push_back({name, colour, GraphHistory(perLevel, levels)});
    // The index is what AddPoint and GetSeries expect. Names are not compared, so adding one twice
    // makes two series.
    return static_cast<int>(series.size()) - 1;
}

bool Graph::AddPoint(int index, float x, float y)
{
    TraceScope scope("Graph", "AddPoint");
    ASSERT(index >= 0 && index < GetSeriesCount());
    GraphSeries& added = series[static_cast<size_t>(index)];
    if (added.history.Add(x, y))
        return true;
    std::cerr << "Graph '" << escape_unprintable(GetTag()) << "' refuses the point (" << x << ", " << y << ") of '"
              << escape_unprintable(added.name) << "': values must be numbers and x must not go back" << std::endl;
    return false;
}

void Graph::ClearPoints()
{
    TraceScope scope("Graph", "ClearPoints");
    // Names, colours and indices stay valid. A fresh history has no last x, so new points may
    // start again from a lower one, and its merging starts fine again.
    for (GraphSeries& each : series)
        each.history = GraphHistory(perLevel, levels);
}

bool Graph::SetSpan(float value)
{
    TraceScope scope("Graph", "SetSpan");
    // Zero, a negative value and one that is not a number all become 0, which GetLayout takes as
    // showing the whole history.
    span = value > 0 ? value : 0;
    return true;
}

const GraphSeries& Graph::GetSeries(int index) const
{
    TraceScope scope("Graph", "GetSeries");
    ASSERT(index >= 0 && index < GetSeriesCount());
    return series[static_cast<size_t>(index)];
}

GraphScale Graph::NiceScale(double low, double high, int intervals, bool extend)
{
    TraceScope scope("Graph", "NiceScale");
    ASSERT(intervals >= 1);
    ASSERT(low <= high);
    // A flat range is widened so that it can be divided into steps: 50 becomes 45 to 55, and 0
    // becomes -1 to 1.
    if (high == low) {
        double pad = low != 0 ? std::fabs(low) / 10 : 1;
        low -= pad;
        high += pad;
    }
    GraphScale scale;
    scale.step = std::max(NiceStep((high - low) / intervals), minStep);
    // first and last count in steps. For 3 to 47 in 5 intervals the step is 10: extending gives an
    // axis from 0 to 50, otherwise the ends stay and the marks run from 10 to 40. The slack keeps
    // an end that is a multiple but for rounding from gaining or losing a mark.
    double first = extend ? std::floor(low / scale.step + slack) : std::ceil(low / scale.step - slack);
    double last = extend ? std::ceil(high / scale.step - slack) : std::floor(high / scale.step + slack);
    // An axis that does not grow still gets two marks where they fit.
    while (!extend && last - first < 1 && scale.step > minStep * (1 + slack)) {
        // From 1.2 to 1.9 with one interval, step 1 fits no mark and 0.5 fits only 1.5, so the
        // step drops to 0.2 with marks from 1.2 to 1.8.
        scale.step = std::max(SmallerNiceStep(scale.step), minStep);
        first = std::ceil(low / scale.step - slack);
        last = std::floor(high / scale.step + slack);
    }
    scale.low = extend ? first * scale.step : low;
    scale.high = extend ? last * scale.step : high;
    // Each mark is multiplied out from k, so rounding errors do not add up along the axis.
    for (double k = first; k <= last; ++k)
        scale.marks.push_back({k * scale.step, MarkText(k * scale.step, scale.step)});
    return scale;
}

std::string Graph::MarkText(double value, double step)
{
    TraceScope scope("Graph", "MarkText");
    static const double units[] = {1, 1e3, 1e6, 1e9, 1e12, 1e15, 1e18, 1e21, 1e24};
    static const char* const unitNames[] = {"", "k", "M", "G", "T", "P", "E", "Z", "Y"};
    const size_t unitCount = sizeof units / sizeof units[0];
    // A unit is used only where it leaves at most one decimal to show the
    // step: 1000020 stays whole, 1500000 in steps of 500000 is 1.5M.
    size_t unit = 0;
    while (unit + 1 < unitCount && units[unit + 1] <= std::fabs(value) && units[unit + 1] <= 10 * step * (1 + slack))
        ++unit;
    double scaledStep = step / units[unit];
    int decimals = scaledStep >= 1 - slack ? 0 : scaledStep >= 0.1 - slack ? 1 : 2;
    // Fixed notation has no exponent however large the value: a float's
    // largest value takes 39 digits.
    char buffer[400];
    snprintf(buffer, sizeof buffer, "%.*f", decimals, value / units[unit]);
    std::string text = buffer;
    if (decimals > 0) {
        // Trailing zeros go only where there are decimals, or 100 would turn into 1. In steps of
        // 500000, two million is first 2.0, then 2 and finally 2M.
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    // A negative zero, such as rounding -0.3 steps up to a whole one gives, would otherwise show
    // its sign.
    if (text == "-0")
        return "0";
    return text + unitNames[unit];
}

GraphLayout Graph::GetLayout()
{
    TraceScope scope("Graph", "GetLayout");
    Theme* theme = GetTheme();
    Vector fontSize = theme->GetFontSize();
    FontSizeScope sized(fontSize);
    float fx = fontSize.x;
    float fy = fontSize.y;
    float row = FontRender::LINE_SPACING * fy;
    float inset = 3 * theme->GetBorder();
    Vector box = Getbbox();
    float left = box.x + inset;
    float right = box.z - inset;
    GraphLayout layout;

    // The caption and the legend flow in rows from the top, the first row
    // starting after the box's cut corner.
    std::vector<GraphText> header;
    if (!GetText().empty())
        header.push_back({Vector(), theme->GetTextColour(), GetText()});
    for (const GraphSeries& shown : series)
        header.push_back({Vector(), shown.colour, shown.name});
    float x = left + theme->GetBevel() * (box.w - box.y);
    float rowBottom = box.w - inset - row;
    for (size_t i = 0; i < header.size(); ++i) {
        float width = TextWidth(header[i].text);
        // The first text is never wrapped, since a new row would not help one that is too wide.
        // Later rows start at the left inset, being clear of the cut corner.
        if (i > 0 && x + width > right) {
            x = left;
            rowBottom -= row;
        }
        header[i].at = Vector(x, rowBottom + fy / 4);
        layout.texts.push_back(header[i]);
        x += width + fx;
    }
    float top = header.empty() ? box.w - inset - fy / 2 : rowBottom - 3 * fy / 4;
    // Room for the x marks' row, and for the lowest y mark standing out
    // below the plot above it.
    float bottom = box.y + inset + row + fy / 3;

    // What is in view: from the span before the newest point to it.
    bool any = false;
    float first = 0;
    float last = 0;
    for (const GraphSeries& shown : series) {
        const std::vector<GraphPoint>& points = shown.history.GetPoints();
        if (points.empty())
            continue;
        // Points are in x order, so the front and back of each series are enough to find the range
        // over all of them.
        first = any ? std::min(first, points.front().xFirst) : points.front().xFirst;
        last = any ? std::max(last, points.back().xLast) : points.back().xLast;
        any = true;
    }
    // With values from 0 to 250, a span of 100 starts the view at 150. With values only up to 30
    // the view starts at 0, not at -70.
    float from = span > 0 ? std::max(first, last - span) : first;
    float low = 0;
    float high = 0;
    bool anyInView = false;
    for (const GraphSeries& shown : series) {
        // An empty series still adds an empty line, because Render matches lines to series by
        // index.
        layout.lines.push_back(LineFrom(SeriesLine(shown.history.GetPoints()), from));
        for (const Vector& v : layout.lines.back()) {
            low = anyInView ? std::min(low, v.y) : v.y;
            high = anyInView ? std::max(high, v.y) : v.y;
            anyInView = true;
        }
    }

    float labelWidth = 0;
    if (anyInView) {
        // The y scale has to come first: the width of its labels sets the plot's left edge, and
        // the remaining width decides how many x intervals fit.
        layout.y = NiceScale(low, high, Intervals(top - bottom, yMarkSpacing * fy), true);
        for (const GraphMark& mark : layout.y.marks)
            labelWidth = std::max(labelWidth, TextWidth(mark.text));
    }
    layout.plot = Vector(left + labelWidth + fx, bottom, right - fx, top);
    Vector plot = layout.plot;
    if (!(plot.z > plot.x && plot.w > plot.y) || !anyInView) {
        // Without values in view or room for a plot, only the caption and legend remain as texts.
        // The lines are emptied but keep one entry for each series.
        layout.lines.assign(series.size(), std::vector<Vector>());
        layout.y = GraphScale();
        return layout;
    }
    // Not extended, so the lines reach from one side of the plot to the other and no empty strip
    // appears after the newest point.
    layout.x = NiceScale(from, last, Intervals(plot.z - plot.x, xMarkSpacing * fx), false);

    for (std::vector<Vector>& line : layout.lines) {
        for (Vector& v : line)
            v = Vector(Place(v.x, layout.x, plot.x, plot.z), Place(v.y, layout.y, plot.y, plot.w));
    }
    Vector textColour = theme->GetTextColour();
    for (const GraphMark& mark : layout.y.marks) {
        float width = TextWidth(mark.text);
        // Ends half a font width left of the plot, and is lowered by a third of the font height to
        // sit level with its grid line.
        layout.texts.push_back(
            {Vector(plot.x - fx / 2 - width, Place(mark.value, layout.y, plot.y, plot.w) - fy / 3), textColour,
             mark.text});
    }
    for (const GraphMark& mark : layout.x.marks) {
        float width = TextWidth(mark.text);
        // Centred under its mark, then shifted where needed so that a label near either end stays
        // inside the insets.
        float at = std::clamp(Place(mark.value, layout.x, plot.x, plot.z) - width / 2, left, right - width);
        layout.texts.push_back({Vector(at, box.y + inset + fy / 4), textColour, mark.text});
    }
    return layout;
}

bool Graph::MouseClick(bool, bool, bool)
{
    TraceScope scope("Graph", "MouseClick");
    return true;
}

bool Graph::Render()
{
    TraceScope scope("Graph", "Render");
    bool rendering = GetRendering();
    ASSERT(rendering);
    Theme* theme = GetTheme();
    GraphLayout layout = GetLayout();
    Vector pos = GetPos();
    Vector size = GetSize();
    float brightness = Brightness();
    Vector fill = theme->GetFillColour();
    Vector border = theme->GetBorderColour();

    glPushMatrix();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_TEXTURE_2D);
    // With the depth test off, drawing order decides what is on top: plate, grid, frame, lines and
    // then texts.
    glDisable(GL_DEPTH_TEST);

    glPushMatrix();
    // Only the plate is drawn around its centre. Popping this matrix returns to the parent's
    // coordinates, which the layout uses.
    glTranslatef(pos.x + size.x / 2, pos.y + size.y / 2, 0);
    Plate plate{Vector(-size.x / 2, -size.y / 2, size.x / 2, size.y / 2), theme->GetBevel()};
    plate.Draw(Shade(fill, brightness, theme->GetAlpha()), Shade(border, brightness, theme->GetAlpha()),
               theme->GetLineWidth());
    glPopMatrix();

    Vector plot = layout.plot;
    if (plot.z > plot.x && plot.w > plot.y) {
        glColor4f(border.x, border.y, border.z, gridAlpha);
        glBegin(GL_LINES);
        for (const GraphMark& mark : layout.y.marks) {
            float y = Place(mark.value, layout.y, plot.y, plot.w);
            glVertex3f(plot.x, y, 0);
            glVertex3f(plot.z, y, 0);
        }
        for (const GraphMark& mark : layout.x.marks) {
            float x = Place(mark.value, layout.x, plot.x, plot.z);
            glVertex3f(x, plot.y, 0);
            glVertex3f(x, plot.w, 0);
        }
        glEnd();
        // Setting three components makes alpha 1 again, so the frame is solid over the faint grid.
        glColor3f(border.x, border.y, border.z);
        Rectangle(GL_LINE_LOOP, plot);
    }

    glPushAttrib(GL_POINT_BIT);
    // OpenGL takes point sizes in window pixels, unlike the layout's lengths, hence the scale. The
    // pushed attribute gives other widgets their point size back.
    glPointSize(2 * theme->GetLineWidth() * GetPixelScale());
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        Vector colour = series[i].colour;
        glColor3f(colour.x, colour.y, colour.z);
        // A lone point has no line to show it.
        glBegin(layout.lines[i].size() == 1 ? GL_POINTS : GL_LINE_STRIP);
        for (const Vector& v : layout.lines[i])
            glVertex3f(v.x, v.y, 0);
        glEnd();
    }
    glPopAttrib();

    {
        FontSizeScope sized(theme->GetFontSize());
        for (const GraphText& text : layout.texts) {
            glPushMatrix();
            glColor3f(text.colour.x, text.colour.y, text.colour.z);
            glTranslatef(text.at.x, text.at.y, 0);
            GetFont().Print("%s", text.text.c_str());
            glPopMatrix();
        }
    }
    glPopMatrix();
    return true;
}

void Graph::AppendLook(Look& look) const
{
    GLWidget::AppendLook(look);
    // The span belongs here because it changes the part in view without touching a point. perLevel
    // and levels are left out, as they show only through the points they lead to.
    look.Add(span);
    look.Add(static_cast<uint32_t>(series.size()));
    // A reign's points are many and the look is taken every frame: they go
    // in as one run of their exact bits.
    static_assert(std::is_trivially_copyable<GraphPoint>::value && sizeof(GraphPoint) == 16,
                  "graph points are written as their bits");
    for (const GraphSeries& shown : series) {
        look.Add(shown.name);
        look.Add(shown.colour);
        const std::vector<GraphPoint>& points = shown.history.GetPoints();
        look.Add(std::string(reinterpret_cast<const char*>(points.data()), points.size() * sizeof(GraphPoint)));
    }
}

std::string Graph::GetType()
{
    TraceScope scope("Graph", "GetType");
    return "Graph";
}

bool Graph::SetFocussed(GLWidget*)
{
    TraceScope scope("Graph", "SetFocussed");
    return true;
}
