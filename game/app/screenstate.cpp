/*
 * Carries the state of the game screen into a kept reign and back. Take copies it from the
 * application and the widgets, and Write puts it in the file under names that begin with
 * "screen."; Read fills the same fields from those names, and Apply hands them to the application.
 * Write and Read have to agree on every name, so a change to one needs the same change in the
 * other. Apply relies on the ranges that Read checked, and must not be run after a Read that
 * returned false.
 */
#include "game/app/screenstate.h"

#include <algorithm>
#include <climits>
#include <cfloat>
#include <iterator>

#include "engine/core/trace.h"
#include "engine/glwidget/glwidget.h"
#include "engine/glwidget/tabwindow.h"
#include "game/app/application.h"
#include "game/app/screentext.h"
#include "game/sim/country.h"
#include "game/sim/savereader.h"
#include "game/sim/savewriter.h"

namespace {

// Every slider of the screen: the jobs, the rations, justice and the trade.
const char* const sliderTags[] = {"farmers", "butchers", "educators", "warriors",  "doctors", "lration",
                                  "gration", "justiceslide", "stockbuy", "grainbuy", "finebuy"};
// These tags serve both for finding the windows and as part of the names in the file, so a renamed
// tag no longer matches the saves written before.
const char* const tabTags[] = {"reports", "reign"};
const char* const partnerTag = "countrysel";
// The history's values in the order of its series.
const char* const valueNames[HistoryPanel::Values] = {"funds", "people", "livestock", "grain",
                                                      "morale", "opinion", "crime"};
// A point a day for far longer than any reign: the file's size bounds it
// before this does.
const int maxDays = 1000000;
// A second of the fastest speed is the most a clock carries.
const int64_t maxCredit = INT64_C(1000000);

// Null both when the screen has no such widget and when the widget is no tab window, as
// dynamic_cast passes a null pointer through.
TabWindow* FindTabs(const char* tag)
{
    return dynamic_cast<TabWindow*>(OptionalWidget(tag));
}

// DayName(3, "weeks") gives "screen.history.days.3.weeks".
std::string DayName(int index, const char* part)
{
    return "screen.history.days." + std::to_string(index) + "." + part;
}

// A year of the chronicle under names that begin with prefix.
void WriteYear(SaveWriter& writer, const std::string& prefix, const YearVerdict& year)
{
    writer.Put(prefix + "year", year.year);
    writer.Put(prefix + "born", year.born);
    writer.Put(prefix + "faminedeaths", year.famineDeaths);
    writer.Put(prefix + "plaguedeaths", year.plagueDeaths);
    writer.Put(prefix + "peoplebefore", year.peopleBefore);
    writer.Put(prefix + "people", year.people);
    writer.Put(prefix + "funds", year.funds);
    writer.Put(prefix + "morale", year.morale);
    writer.Put(prefix + "crime", year.crime);
    writer.PutText(prefix + "rating", year.rating);
}

// Reads back what WriteYear wrote, under the same names. Counts of people and the year may not be
// negative, while funds, morale and crime may take either sign.
void ReadYear(SaveReader& reader, const std::string& prefix, YearVerdict& year)
{
    reader.Get(prefix + "year", 0, INT_MAX, year.year);
    reader.Get(prefix + "born", 0.0, DBL_MAX, year.born);
    reader.Get(prefix + "faminedeaths", 0.0, DBL_MAX, year.famineDeaths);
    reader.Get(prefix + "plaguedeaths", 0.0, DBL_MAX, year.plagueDeaths);
    reader.Get(prefix + "peoplebefore", 0.0, DBL_MAX, year.peopleBefore);
    reader.Get(prefix + "people", 0.0, DBL_MAX, year.people);
    reader.Get(prefix + "funds", -DBL_MAX, DBL_MAX, year.funds);
    reader.Get(prefix + "morale", -DBL_MAX, DBL_MAX, year.morale);
    reader.Get(prefix + "crime", -DBL_MAX, DBL_MAX, year.crime);
    reader.GetText(prefix + "rating", year.rating);
}

}

void ScreenState::Take(Application& application)
{
    TraceScope scope("ScreenState", "Take");
    const GameClock& clock = application.GetClock();
    paused = clock.GetPaused();
    speed = clock.GetSpeed();
    credit = clock.GetCredit();
    msSinceStep = application.GetMsSinceStep();
    firstUpdate = application.GetFirstUpdate();
    // Emptied first, so that a second Take on the same object does not add every slider twice.
    levels.clear();
    for (const char* tag : sliderTags) {
        if (GLWidget* slider = OptionalWidget(tag))
            levels.emplace_back(tag, slider->GetLevel());
    }
    tabs.clear();
    for (const char* tag : tabTags) {
        if (TabWindow* window = FindTabs(tag))
            tabs.emplace_back(tag, window->GetCurrentTab());
    }
    Reign reign = application.GetReign();
    // The partner is kept as a place in the list, because a pointer would mean nothing in a later
    // run. It stays -1 when no country is the selected one.
    partner = -1;
    for (int i = 0; i < ReignSave::Countries; ++i) {
        if (reign.countries[i] == application.GetSelected())
            partner = i;
    }
    partnerItem = RequiredWidget(partnerTag)->GetCurrentItem();
    page = application.GetNewspaperPanel().GetPage();
    const HistoryPanel& history = application.GetHistoryPanel();
    days = history.GetDays();
    day = history.GetDay();
    span = history.GetSpan();
    const Chronicle& chronicle = *application.GetChronicle();
    years = chronicle.GetYears();
    current = chronicle.GetCurrentYear();
    yearSeconds = chronicle.GetYearSeconds();
    rebellionSeconds = chronicle.GetRebellionSeconds();
    endReason = chronicle.GetEndReason();
}

// Sliders and tab windows the screen lacks were not gathered, so the file has no line for them.
void ScreenState::Write(SaveWriter& writer) const
{
    TraceScope scope("ScreenState", "Write");
    writer.PutFlag("screen.clock.paused", paused);
    writer.Put("screen.clock.speed", speed);
    writer.Put("screen.clock.credit", credit);
    writer.Put("screen.clock.ms_since_step", msSinceStep);
    writer.PutFlag("screen.first_update", firstUpdate);
    for (const auto& level : levels)
        writer.Put("screen.slider." + level.first, level.second);
    for (const auto& tab : tabs)
        writer.Put("screen.tab." + tab.first, tab.second);
    writer.Put("screen.trade.partner", partner);
    writer.Put("screen.trade.item", partnerItem);
    writer.Put("screen.newspaper.page", static_cast<int64_t>(page));
    writer.Put("screen.history.day", static_cast<int64_t>(day));
    writer.Put("screen.history.span", span);
    // The count tells Read how many numbered days to ask for; the days themselves follow under the
    // indices 0 to count - 1.
    writer.Put("screen.history.days", static_cast<int>(days.size()));
    for (size_t i = 0; i < days.size(); ++i) {
        const int index = static_cast<int>(i);
        writer.Put(DayName(index, "weeks"), days[i].weeks);
        for (int value = 0; value < HistoryPanel::Values; ++value)
            writer.Put(DayName(index, valueNames[value]), days[i].values[value]);
    }
    writer.Put("screen.chronicle.years", static_cast<int>(years.size()));
    for (size_t i = 0; i < years.size(); ++i)
        WriteYear(writer, "screen.chronicle.years." + std::to_string(i) + ".", years[i]);
    WriteYear(writer, "screen.chronicle.current.", current);
    writer.Put("screen.chronicle.yearseconds", yearSeconds);
    writer.Put("screen.chronicle.rebellionseconds", rebellionSeconds);
    writer.PutText("screen.chronicle.endreason", endReason);
}

// Most results of Get are not looked at one by one: the reader remembers a failure, and the last
// line returns it. The fields may be partly overwritten by then, so after false the object holds
// no usable screen.
bool ScreenState::Read(SaveReader& reader)
{
    TraceScope scope("ScreenState", "Read");
    reader.GetFlag("screen.clock.paused", paused);
    // The last entry of Speeds serves as the upper limit, which holds as long as the list ends
    // with its largest speed.
    reader.Get("screen.clock.speed", 1, GameClock::Speeds[std::size(GameClock::Speeds) - 1], speed);
    // The range lets through numbers that lie between two speeds, so the value must also be found
    // in the list. After an earlier failure the test is skipped, as speed may then not come from
    // the file.
    if (!reader.GetFailed() && std::count(std::begin(GameClock::Speeds), std::end(GameClock::Speeds), speed) == 0)
        reader.Refuse("the speed " + std::to_string(speed) + " is none of the game's");
    reader.Get("screen.clock.credit", INT64_C(0), maxCredit, credit);
    reader.Get("screen.clock.ms_since_step", 0, INT_MAX, msSinceStep);
    reader.GetFlag("screen.first_update", firstUpdate);
    levels.clear();
    for (const char* tag : sliderTags) {
        float level = 0;
        // The widget is tested first: a slider this screen lacks is not asked for, so its absence
        // from the file is no failure.
        if (OptionalWidget(tag) && reader.Get(std::string("screen.slider.") + tag, 0.0f, 1.0f, level))
            levels.emplace_back(tag, level);
    }
    tabs.clear();
    for (const char* tag : tabTags) {
        TabWindow* window = FindTabs(tag);
        int tab = 0;
        if (!window || !reader.Get(std::string("screen.tab.") + tag, 0, TabWindow::maxTabs - 1, tab))
            continue;
        // A tab number may lie within maxTabs and still name a place without a tab. The size is
        // compared first, so that the index is valid when the button is looked at.
        if (tab >= static_cast<int>(window->GetTabs().size()) || window->GetTabs()[tab].button == nullptr)
            reader.Refuse(std::string("the window ") + tag + " has no tab " + std::to_string(tab));
        tabs.emplace_back(tag, tab);
    }
    reader.Get("screen.trade.partner", -1, ReignSave::Countries - 1, partner);
    const int items = static_cast<int>(RequiredWidget(partnerTag)->GetItems().size());
    // With 5 items the places 0 to 4 are accepted. An empty list would give an upper limit of -1,
    // below the lower one, so max raises it to 0.
    reader.Get("screen.trade.item", 0, std::max(items - 1, 0), partnerItem);
    int64_t number = 0;
    // Read through a 64-bit number, because the full range of an unsigned 32-bit page does not fit
    // an int.
    reader.Get("screen.newspaper.page", INT64_C(0), static_cast<int64_t>(UINT32_MAX), number);
    page = static_cast<uint32_t>(number);
    // The lower limit is -1, not 0, because that is the value day has before any is set.
    reader.Get("screen.history.day", INT64_C(-1), static_cast<int64_t>(LONG_MAX), number);
    day = static_cast<long>(number);
    reader.Get("screen.history.span", 0, HistoryPanel::Spans - 1, span);
    int count = 0;
    reader.GetCount("screen.history.days", maxDays, count);
    // Sized in one go from the count, so the loop can fill the days by index and look back at the
    // one before.
    days.assign(static_cast<size_t>(count), HistoryPanel::Day());
    // Stops at the first failure, so a file cut short is not searched for the rest of a long list.
    for (int i = 0; i < count && !reader.GetFailed(); ++i) {
        HistoryPanel::Day& read = days[static_cast<size_t>(i)];
        reader.Get(DayName(i, "weeks"), 0.0f, FLT_MAX, read.weeks);
        for (int value = 0; value < HistoryPanel::Values; ++value)
            reader.Get(DayName(i, valueNames[value]), -FLT_MAX, FLT_MAX, read.values[value]);
        // Weeks may stand still but not fall: 3 followed by 3 is accepted, 3 followed by 2.5 is
        // refused. The first day has none before it to compare with.
        if (i > 0 && read.weeks < days[static_cast<size_t>(i - 1)].weeks)
            reader.Refuse("the history goes back in time at day " + std::to_string(i));
    }
    int yearCount = 0;
    // The years share the limit of the days.
    reader.GetCount("screen.chronicle.years", maxDays, yearCount);
    years.assign(static_cast<size_t>(yearCount), YearVerdict());
    for (int i = 0; i < yearCount && !reader.GetFailed(); ++i)
        ReadYear(reader, "screen.chronicle.years." + std::to_string(i) + ".", years[static_cast<size_t>(i)]);
    ReadYear(reader, "screen.chronicle.current.", current);
    reader.Get("screen.chronicle.yearseconds", 0.0, DBL_MAX, yearSeconds);
    reader.Get("screen.chronicle.rebellionseconds", 0.0, DBL_MAX, rebellionSeconds);
    reader.GetText("screen.chronicle.endreason", endReason);
    return !reader.GetFailed();
}

// The order matters: each panel is started for the loaded reign before its kept values are set, so
// that they have the last word over whatever the start leaves behind.
void ScreenState::Apply(Application& application) const
{
    TraceScope scope("ScreenState", "Apply");
    GameClock& clock = application.GetClock();
    clock.SetPaused(paused);
    clock.SetSpeed(speed);
    clock.SetCredit(credit);
    application.SetMsSinceStep(msSinceStep);
    application.SetFirstUpdate(firstUpdate);
    Reign reign = application.GetReign();
    // The partners' names first: they clear the trade's sliders, which are
    // put back below.
    TradePanel& trade = application.GetTradePanel();
    trade.Start(reign.countries);
    // The item is set apart from the partner below, as the combo box and the trade panel each hold
    // their own choice.
    RequiredWidget(partnerTag)->SetCurrentText(partnerItem);
    // A partner of -1 becomes null, for no country selected; other values were held below
    // Countries by Read, so the index is valid.
    trade.SetSelected(partner < 0 ? nullptr : reign.countries[partner]);
    NewspaperPanel& newspaper = application.GetNewspaperPanel();
    newspaper.Start(*reign.player);
    newspaper.SetPage(page);
    // Take and Read gather only the sliders they found, so on the same screen the required lookup
    // succeeds.
    for (const auto& level : levels)
        RequiredWidget(level.first)->SetLevel(level.second);
    for (const auto& tab : tabs)
        ASSERT(FindTabs(tab.first.c_str())->SetCurrentTab(tab.second));
    application.GetReportPanel().Start();
    application.GetHistoryPanel().Restore(days, day, span);
    Chronicle& chronicle = *application.GetChronicle();
    chronicle.SetYears(years);
    chronicle.SetCurrentYear(current);
    chronicle.SetYearSeconds(yearSeconds);
    chronicle.SetRebellionSeconds(rebellionSeconds);
    chronicle.SetEndReason(endReason);
}
