/*
 * Records one set of country values a game day and feeds it to the graphs, keeping the same days
 * in a vector so that they can be played back. The series table drives it all: its order fixes the
 * slots of Day::values and, through SeriesIndex, the number each series has in its graph. Find
 * must come before Start, and Start before Record or Restore, because points are added to series
 * that Start created.
 */
#include "game/app/historypanel.h"

#include <iterator>

#include "engine/core/trace.h"
#include "engine/glwidget/graph.h"
#include "game/app/screentext.h"
#include "game/sim/country.h"
#include "game/sim/gametime.h"
#include "game/sim/reignreport.h"

namespace {

// In the order of GraphIndex, because a series finds its graph by that index.
const char* const graphTags[HistoryPanel::Graphs] = {"fundsgraph", "peoplegraph", "storesgraph", "moodgraph"};
enum GraphIndex { FundsGraph, PeopleGraph, StoresGraph, MoodGraph };

struct HistorySeries {
    GraphIndex graph;
    const char* name;
    Vector colour;
    float (*value)(const Country&);
};
// Moving a row changes which slot of Day::values it fills, so days kept under the old order would
// be drawn as the wrong series.
const HistorySeries historySeries[] = {
    {FundsGraph, "Funds", Vector(1.0f, 0.8f, 0.3f), [](const Country& c) { return c.GetFunds(); }},
    {PeopleGraph, "Head count", Vector(0.45f, 0.75f, 1.0f), [](const Country& c) { return c.GetPopulation(); }},
    {StoresGraph, "Livestock", Vector(0.95f, 0.55f, 0.35f),
     [](const Country& c) { return c.GetLivestock().GetAmount(); }},
    {StoresGraph, "Grain", Vector(0.95f, 0.9f, 0.45f), [](const Country& c) { return c.GetGrain().GetAmount(); }},
    {MoodGraph, "Morale", Vector(0.5f, 0.9f, 0.45f), [](const Country& c) { return c.GetMorale(); }},
    {MoodGraph, "Opinion", Vector(0.6f, 0.6f, 1.0f), [](const Country& c) { return c.GetOpinion(); }},
    {MoodGraph, "Crime", Vector(1.0f, 0.4f, 0.35f), [](const Country& c) { return c.GetJustice().GetCrime(); }},
};
static_assert(std::size(historySeries) == HistoryPanel::Values, "a day holds a value of every series");

struct HistorySpan {
    const char* button;
    float weeks;
    const char* text;
};
// Start takes the last row as the span of a new reign, so the whole reign has to stay last.
const HistorySpan historySpans[HistoryPanel::Spans] = {
    {"span10", 10, "Showing the last 10 weeks"},
    {"span52", 52, "Showing the last year"},
    {"spanall", 0, "Showing the whole reign"},
};

// A series' index in its graph: graphs number their series as they are added.
int SeriesIndex(size_t series)
{
    // Counts the earlier rows of the same graph: Crime, row 6, follows Morale and Opinion in the
    // mood graph and gets 2, while Funds gets 0.
    int index = 0;
    for (size_t i = 0; i < series; ++i)
        index += historySeries[i].graph == historySeries[series].graph;
    return index;
}

}

void HistoryPanel::Find()
{
    TraceScope scope("HistoryPanel", "Find");
    for (int i = 0; i < Graphs; ++i)
        graphs[i] = dynamic_cast<Graph*>(OptionalWidget(graphTags[i]));
    for (int i = 0; i < Spans; ++i)
        spanButtons[i] = OptionalWidget(historySpans[i].button);
    spanLabel = OptionalWidget("spanlab");
}

void HistoryPanel::Start(const Country& player, const ReignReport& report)
{
    TraceScope scope("HistoryPanel", "Start");
    // No real day is -1, so the Record below adds a point even on day 0.
    day = -1;
    days.clear();
    span = Spans - 1;
    // The label is made as wide as its longest text; a new graph shows the
    // whole reign.
    SetOptionalText(spanLabel, historySpans[Spans - 1].text);
    for (const HistorySeries& series : historySeries) {
        if (graphs[series.graph])
            graphs[series.graph]->AddSeries(series.name, series.colour);
    }
    Record(player, report);
}

// One point a game day is what the graphs can show: months at full detail,
// the whole reign in their bounded memory.
void HistoryPanel::Record(const Country& player, const ReignReport& report)
{
    TraceScope scope("HistoryPanel", "Record");
    double seconds = report.GetSeconds();
    // The fraction is cut off, so 2.9 days is still day 2. Later calls on that day add nothing,
    // and days skipped between two calls are not filled in.
    long today = static_cast<long>(seconds / SecondsPerDay);
    if (today == day)
        return;
    day = today;
    Day added;
    added.weeks = static_cast<float>(seconds / SecondsPerWeek);
    for (size_t i = 0; i < std::size(historySeries); ++i)
        added.values[i] = historySeries[i].value(player);
    // The day is kept even when the screen has no graphs.
    days.push_back(added);
    Show(added);
}

void HistoryPanel::Show(const Day& shown)
{
    for (size_t i = 0; i < std::size(historySeries); ++i) {
        Graph* graph = graphs[historySeries[i].graph];
        if (graph)
            graph->AddPoint(SeriesIndex(i), shown.weeks, shown.values[i]);
    }
}

void HistoryPanel::Update()
{
    TraceScope scope("HistoryPanel", "Update");
    for (int i = 0; i < Spans; ++i) {
        if (WasClicked(spanButtons[i]))
            ShowSpan(i);
    }
}

void HistoryPanel::ShowSpan(int chosen)
{
    span = chosen;
    for (Graph* graph : graphs) {
        if (graph)
            graph->SetSpan(historySpans[chosen].weeks);
    }
    SetOptionalText(spanLabel, historySpans[chosen].text);
}

void HistoryPanel::Restore(const std::vector<Day>& kept, long keptDay, int keptSpan)
{
    TraceScope scope("HistoryPanel", "Restore");
    ASSERT(keptSpan >= 0 && keptSpan < Spans);
    // Clearing comes first, or the kept days would be added on top of the points already there.
    for (Graph* graph : graphs) {
        if (graph)
            graph->ClearPoints();
    }
    days = kept;
    // With the kept day set, the next Record on that same day does not add it a second time.
    day = keptDay;
    for (const Day& shown : days)
        Show(shown);
    ShowSpan(keptSpan);
}
